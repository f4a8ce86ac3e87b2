#!/bin/sh
# Serves the browser build (scripts/build-web.sh) on this machine only, and prints its address.
# Usage: scripts/serve-web.sh [PORT]   (default 8080)
set -eu
cd "$(dirname "$0")/.."
[ -f build-web/index.html ] || { echo "serve-web: no build-web/index.html; run scripts/build-web.sh first" >&2; exit 1; }
exec python3 web/serve.py build-web "${1:-8080}"
