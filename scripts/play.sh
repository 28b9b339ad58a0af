#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and plays it in a window, from
# its loading screen. Extra arguments go to the game, e.g.
# ./scripts/play.sh --level 5 opens a level straight away.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$(nproc)" --target hatchpop
exec ./build/src/hatchpop "$@"
