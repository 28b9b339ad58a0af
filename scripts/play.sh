#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and plays it in a window.
# Extra arguments go to the game, e.g. ./scripts/play.sh --level 5 (the default
# is level 1).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$(nproc)" --target hatchpop
# With no arguments, the first level.
if [[ $# -eq 0 ]]; then set -- --level 1; fi
exec ./build/src/hatchpop "$@"
