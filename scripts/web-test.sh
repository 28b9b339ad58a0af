#!/usr/bin/env bash
# The web build's tests: the bot's games the same in the desktop runner and
# the node one (tests/web/same-games.sh), and the page on a phone in
# headless chromium (tests/web/page.test.mjs). Builds the web game first
# (scripts/web-build.sh); needs the desktop build in build/ (scripts/test.sh
# makes it). HATCHPOP_SAME_GAMES_LEVELS picks the levels (default all 230).
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
./scripts/web-build.sh
# The test driver, from npm, without the browser it would otherwise fetch.
if [[ ! -d build-web/npm/node_modules/puppeteer-core ]] ||
   ! cmp -s web/package.json build-web/npm/package.json; then
  mkdir -p build-web/npm
  cp web/package.json build-web/npm/package.json
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix build-web/npm --no-audit --no-fund --loglevel=error
fi
tests/web/same-games.sh "${HATCHPOP_SAME_GAMES_LEVELS:-1-230}"
node --test --test-reporter=spec tests/web/
echo "web tests: $((SECONDS - started)) s"
