#!/bin/sh
# The game's logic tests built for the browser and run under node: the test folders that need no
# window, no sound device and no second program (tests/game/*, and the engine's core, scene,
# timeline, anim, nav, physics and ui), in the build folder of scripts/build-web.sh, whose
# libraries they share (GoogleTest among them).
# Usage: web/node-tests.sh [BUILD_DIR [JOBS]]   (after scripts/build-web.sh; CI runs it)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$(cd "${1:-$ROOT/build-web}" && pwd)
cpus=$(nproc 2>/dev/null || echo 2)
JOBS=${2:-${BAZU_WEB_JOBS:-$((cpus < 8 ? cpus : 8))}}
export NODE_PATH=/usr/share/nodejs

dirs="engine/core engine/scene engine/timeline engine/anim engine/nav engine/physics engine/ui"
for d in "$ROOT"/tests/game/*/; do
  d=${d%/}
  dirs="$dirs game/${d##*/}"
done
targets=""
for d in $dirs; do
  ls "$ROOT/tests/$d/"*.cpp >/dev/null 2>&1 && targets="$targets test_$(echo "$d" | tr / _)"
done

echo "node-tests: building the tests"
# shellcheck disable=SC2086
cmake --build "$OUT/cmake" -j "$JOBS" --target $targets >"$OUT/tests-build.log" 2>&1 ||
  { grep -E "error|FAILED" "$OUT/tests-build.log" | head -n 40; echo "node-tests: the build failed; see $OUT/tests-build.log" >&2; exit 1; }
echo "node-tests: running them under node"
# Left out, as no browser can do what they set up: a second thread answering (this build has
# none), a named pipe and a file's time set back (node's file system under Emscripten makes
# neither).
skip="AdManagerShowTest.AnAnswerFromAnotherThreadActsOnlyOnTheMainThread"
skip="$skip:PrefsTest.OnlyARegularFileIsEverReadMovedAsideOrReplaced:PrefsTest.StaleHalfSavesOfOtherProcessesGoOnlyWhenOld"
failed=""
for t in $targets; do
  program=$(find "$OUT/cmake/tests" -name "$t.js" | head -n 1)
  if node --no-experimental-fetch "$program" --gtest_brief=1 "--gtest_filter=-$skip" >"$OUT/cmake/$t.log" 2>&1; then
    echo "node-tests: $t passed ($(grep -E '^\[  PASSED  \]' "$OUT/cmake/$t.log" | sed 's/.*\] //'))"
  else
    echo "node-tests: $t FAILED"
    grep -E '^\[  FAILED  \]|Failure|Aborted|RuntimeError' "$OUT/cmake/$t.log" | head -n 20
    failed="$failed $t"
  fi
done
[ -z "$failed" ] || { echo "node-tests: failed:$failed (logs in $OUT/cmake)"; exit 1; }
echo "node-tests: all passed"
