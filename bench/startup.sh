#!/usr/bin/env bash
# The start-up benchmark: builds the game and a bare Qt window of its size,
# and one that reads and shows the board's picture file (b1.bmp, b1@2x.bmp at
# a factor of 2), then times them from exec to first paint on a private X
# server, in alternating pairs, and prints the game's ratio to each.
#   bash bench/startup.sh [PAIRS]           the game as it is built
#   bash bench/startup.sh --plain [PAIRS]   the game without its finer paintings
#     (b1@2x.bmp and the rest), which on a scaled screen draws its board from the
#     plain pictures, each pixel a block: what the finer board costs at start.
# Set QT_SCALE_FACTOR for a scaled screen.
set -euo pipefail
cd "$(dirname "$0")/.."
plain=0
if [ "${1:-}" = --plain ]; then
  plain=1
  shift
fi
bash scripts/build.sh >/dev/null
game=build/game
if [ "$plain" = 1 ]; then
  copy=$(mktemp -d)
  trap 'rm -rf "$copy"' EXIT
  cp -r build/game/. "$copy"
  rm -f "$copy"/*@2x.bmp
  game=$copy
fi
tests/desktop/x_session.sh -- build/bin/startup_bench "$game/blivoturnix" build/bin/bare_window "${1:-15}" \
  build/bin/bare_picture
