#!/usr/bin/env bash
# Plays the game in a browser: builds what is missing (scripts/web-build.sh),
# serves build-web/site on 127.0.0.1 and prints the address to open.
# PORT=8080 by default.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/web-build.sh
exec node web/serve.mjs build-web/site "${PORT:-8080}"
