#!/bin/sh
# Builds the game for web browsers. build-web/ then holds index.html, game.js, game.wasm and
# game.data (the task file and fonts), ready for scripts/serve-web.sh or any static web server,
# and node/bazubazu.js, the same program for node (headless runs on the real file system). The
# logic tests for node build in the same folder (web/node-tests.sh).
# The libraries it links are built once into build-web/deps (a few minutes the first time).
# BAZU_WEB_JOBS sets the compile jobs (default: the processors, at most 8).
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
OUT=$ROOT/build-web
cpus=$(nproc 2>/dev/null || echo 2)
JOBS=${BAZU_WEB_JOBS:-$((cpus < 8 ? cpus : 8))}
export NODE_PATH=/usr/share/nodejs  # emcc's JavaScript optimiser needs acorn from there

scripts/install-deps.sh web
web/build-deps.sh "$OUT" "$JOBS"

echo "build-web: building the game"
emcmake cmake -S . -B "$OUT/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBAZU_TESTS=ON -DBAZU_BENCH=OFF \
  -DCMAKE_PROJECT_INCLUDE="$ROOT/web/cmake/WebProject.cmake" -DBAZU_WEB_PREFIX="$OUT/deps/prefix" \
  -DBAZU_WEB_OUT="$OUT" -DBAZU_WEB_NODE_TESTS=ON >"$OUT/configure.log" 2>&1 || { tail -n 30 "$OUT/configure.log"; exit 1; }
cmake --build "$OUT/cmake" -j "$JOBS" --target bazubazu bazubazu_node >"$OUT/build.log" 2>&1 ||
  { grep -E "error|FAILED" "$OUT/build.log" | head -n 40; echo "build-web: the build failed; see $OUT/build.log" >&2; exit 1; }
cp web/index.html "$OUT/index.html"
for f in index.html game.js game.wasm game.data; do
  [ -s "$OUT/$f" ] || { echo "build-web: $OUT/$f is missing" >&2; exit 1; }
done
echo "build-web: done; scripts/serve-web.sh serves $OUT"
