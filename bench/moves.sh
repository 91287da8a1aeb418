#!/usr/bin/env bash
# The move benchmark on a private X server at the factors 1, 1.5 and 2.
#   bash bench/moves.sh [MOVES]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
for factor in 1 1.5 2; do
  echo "QT_SCALE_FACTOR=$factor"
  QT_SCALE_FACTOR=$factor SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb \
    tests/desktop/x_session.sh -- build/bin/move_bench "${1:-20}" 2>/dev/null
done
