#!/bin/sh
# Configures and builds into a build folder: scripts/build.sh [build-dir] [cmake options...]
# JOBS=N builds with N jobs (default: every core); TARGET=name builds that target alone.
set -eu
cd "$(dirname "$0")/.."
dir="${1:-build}"
[ $# -gt 0 ] && shift
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$dir" -j "$jobs" ${TARGET:+--target "$TARGET"}
