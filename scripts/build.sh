#!/usr/bin/env bash
# Installs what is missing for building and testing, then configures and
# builds everything into build/: the game, its tests and its benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh runtime build test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLIVO_TESTS=ON -DBLIVO_BENCHMARKS=ON >/dev/null
cmake --build build -j"$(nproc)"
