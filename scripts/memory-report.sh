#!/bin/sh
# Where the game's memory goes, in the menu and in the level: once headless (the game alone,
# so its C heap is all ours) and once in a window through Mesa (the GL stack on top). Builds
# the report program in a Release folder of its own and prints both reports.
# Usage: scripts/memory-report.sh [build-folder]   (default: build-memory)
set -eu
cd "$(dirname "$0")/.."
dir="${1:-build-memory}"
[ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBAZU_TESTS=OFF >/dev/null
cmake --build "$dir" -j "${JOBS:-3}" --target bench_memory_report
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
"$dir/bench/bench_memory_report" headless
echo
"$dir/bench/bench_memory_report" window
