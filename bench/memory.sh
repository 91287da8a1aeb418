#!/usr/bin/env bash
# The memory benchmark: the game's resident memory 2 s after its first painted
# board with the music on (TimGM6mb and FluidR3_GM, named in SDL_SOUNDFONTS),
# with it off, and a bare Qt window of its size, side by side, on a private X
# server at scale 1; then how long a switch of tunes takes with FluidR3_GM.
#   bash bench/memory.sh [RUNS]
# FluidR3_GM comes with the package fluid-soundfont-gm; without it its lines
# say so. Installing it may point the system's default-GM.sf2 at it (see
# update-alternatives --display default-GM.sf2); a copy unpacked elsewhere
# (apt-get download fluid-soundfont-gm; dpkg -x) is named in FLUIDR3_GM.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
export QT_SCALE_FACTOR=1
tests/desktop/x_session.sh -- build/bin/memory_bench build/game/blivoturnix build/bin/bare_window "${1:-3}"
fluid=${FLUIDR3_GM:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
if [ -r "$fluid" ]; then
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_SOUNDFONTS="$fluid" \
    QT_QPA_PLATFORM=offscreen build/bin/tune_switch_bench build/game
fi
