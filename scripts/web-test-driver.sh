#!/usr/bin/env bash
# The web tests' driver of Debian's chromium, puppeteer-core from npm, into
# build-web/npm (without the browser it would otherwise download); again
# only when web/package.json changes.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -d build-web/npm/node_modules/puppeteer-core ]] ||
   ! cmp -s web/package.json build-web/npm/package.json; then
  mkdir -p build-web/npm
  cp web/package.json build-web/npm/package.json
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix build-web/npm --no-audit --no-fund --loglevel=error
fi
