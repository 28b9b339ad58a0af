#!/usr/bin/env bash
# Sets up a fresh machine and runs every test: a release build with all
# tests and benchmarks built, then the web build and its tests (the node
# runner's games against the desktop's, the page on a phone in headless
# chromium; HATCHPOP_SKIP_WEB=1 leaves them out), then an
# address/undefined-sanitizer build of the tests, then about a minute of
# fuzzing for each of the fuzzers of the level loader and of the levels it
# accepts played (HATCHPOP_FUZZ_SECONDS, or HATCHPOP_SKIP_FUZZ=1 to leave it
# out).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

if [[ "${HATCHPOP_SKIP_WEB:-0}" != 1 ]]; then
  ./scripts/web-test.sh
fi

if [[ "${HATCHPOP_SKIP_SANITIZE:-0}" != 1 ]]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHATCHPOP_SANITIZE=ON \
        -DHATCHPOP_BUILD_BENCH=OFF
  cmake --build build-sanitize -j "$jobs"
  # The generator's byte check (it draws every level twice) already ran in the
  # release build and takes many minutes under the sanitizers; its code is
  # still covered there by the content suite's unit tests.
  ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-sanitize --output-on-failure -j "$jobs" \
        -E "${HATCHPOP_SANITIZE_EXCLUDE:-^levelgen_check$}"
fi

if [[ "${HATCHPOP_SKIP_FUZZ:-0}" != 1 ]]; then
  ./scripts/fuzz.sh "${HATCHPOP_FUZZ_SECONDS:-60}"
fi
