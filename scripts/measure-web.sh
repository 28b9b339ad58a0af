#!/usr/bin/env bash
# The web build's figures in headless chromium as a phone: the first
# download gzipped, home's first frame after navigation, frames while the
# bot plays level 20, the tab idle and its memory, at normal speed and at 4x
# CPU slowdown. Builds what is missing first. --runs N repeats each.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/web-build.sh > /dev/null
./scripts/web-test-driver.sh
exec node tests/web/measure.mjs "$@"
