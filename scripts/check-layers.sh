#!/bin/sh
# The layers the build cannot see: a library's headers are included only inside the engine
# module that owns it (its tests included; benchmarks may include the library to compare
# against it), engine/ never reaches into game/ or content/, and game/ and content/ never ask
# which platform they are built for.
# Prints each offending include and exits 1; quiet and 0 when the tree keeps the rules.
# Usage: scripts/check-layers.sh [source-root]
set -eu
root="${1:-$(dirname "$0")/..}"
cd "$root"
status=0
report=$(mktemp)

# owner module | extended regular expression of the headers only it may include
rules='platform|<SDL[^>]*>
physics|<(bt[A-Za-z0-9_]*\.h|BulletCollision/|BulletDynamics/|LinearMath/|Bullet3)|"engine/physics/(BulletState|PhysicsSync|PhysicsCore|DebugLineCollector)\.h"
audio|<(AL/|efx)
render|<(GL/|GLES[0-9]*/|EGL/|KHR/)|"engine/render/Gl\.h"
nav|<(Recast|Detour|DetourCrowd|DetourTileCache)[A-Za-z]*\.h>'

sources=$(find engine game content app tests bench -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) 2>/dev/null | sort)

echo "$rules" | while IFS='|' read -r owner pattern; do
  for f in $sources; do
    case "$f" in engine/"$owner"/* | tests/engine/"$owner"/*) continue ;; esac
    # A benchmark may include the raw library itself, to measure our layer against it in the
    # same program (the side-by-side baselines); the module's own internal headers stay its own.
    case "$f" in bench/*) library='<' ;; *) library='^$' ;; esac
    grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*($pattern)" "$f" | grep -vE ":[[:space:]]*#[[:space:]]*include[[:space:]]*$library" |
      sed "s|^|$f:|; s|\$|   (only engine/$owner may include this)|"
  done
done >"$report" || true

for f in $sources; do
  case "$f" in engine/*) ;; *) continue ;; esac
  grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(game|content|app)/' "$f" | sed "s|^|$f:|; s|\$|   (the engine knows nothing of the game)|"
done >>"$report" || true

# The game and its content run the same on every platform: only the engine knows which it is on.
for f in $sources; do
  case "$f" in game/* | content/*) ;; *) continue ;; esac
  grep -nE '__EMSCRIPTEN__|__ANDROID__|_WIN32|__APPLE__|__linux__|<emscripten' "$f" |
    sed "s|^|$f:|; s|\$|   (only the engine may know the platform)|"
done >>"$report" || true

if [ -s "$report" ]; then
  echo "check-layers: includes that break the layers:" >&2
  cat "$report" >&2
  status=1
fi
rm -f "$report"
exit $status
