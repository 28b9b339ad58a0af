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
./scripts/web-test-driver.sh
tests/web/same-games.sh "${HATCHPOP_SAME_GAMES_LEVELS:-1-230}"
node --test tests/web/
echo "web tests: $((SECONDS - started)) s"
