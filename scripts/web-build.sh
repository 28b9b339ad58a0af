#!/usr/bin/env bash
# Builds the game for the browser, from Debian alone: the libraries once
# (scripts/web-libs.sh: Debian's sources built with emcc, again only when
# their versions change), then the game into build-web/site (index.html,
# hatchpop.js, hatchpop.wasm, hatchpop.data) and the runner for node
# (build-web/hatchpop-headless.js, the desktop runner's options).
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
./scripts/web-libs.sh
# shellcheck source=/dev/null
source build-web/libs/env.sh
jobs=${HATCHPOP_WEB_JOBS:-$(nproc)}
if [[ ! -f build-web/game/build.ninja ]]; then
  emcmake cmake -S . -B build-web/game -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DHATCHPOP_WEB_LIBS="$PWD/build-web/libs" > build-web/game-configure.log
fi
cmake --build build-web/game -j "$jobs"
rm -rf build-web/site.new
cp -r build-web/game/site build-web/site.new
cp build-web/game/hatchpop-headless.js build-web/game/hatchpop-headless.wasm build-web/
rm -rf build-web/site
mv build-web/site.new build-web/site
echo "web build: build-web/site in $((SECONDS - started)) s"
