#!/bin/sh
# Figures of the browser build (scripts/build-web.sh first): download size raw and gzip, page
# load to the menu and the level's frame time in headless Chromium, and seeded headless bot runs
# under node beside the native program's (build/app/bazubazu unless --native says otherwise).
# Usage: scripts/web-figures.sh [--native PROGRAM] [--seeds 1,2,3] [--seconds 2,10,20,30,60,120] ...
# (python3 web/figures.py --help lists them all).
set -eu
cd "$(dirname "$0")/.."
[ -f build-web/game.wasm ] || { echo "web-figures: no build-web/game.wasm; run scripts/build-web.sh first" >&2; exit 1; }
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
exec python3 web/figures.py "$@"
