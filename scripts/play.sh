#!/usr/bin/env bash
# Installs what is missing for playing and building, builds the game (with
# its pictures, help file and help viewer, without the tests and benchmarks)
# and starts it. It shares build/ with scripts/build.sh: whichever runs
# second builds only what the first did not.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh runtime build
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLIVO_TESTS=OFF -DBLIVO_BENCHMARKS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target blivoturnix
exec build/game/blivoturnix "$@"
