#!/bin/sh
# The layer check fails on a game file that includes a library header, on the engine reaching
# into the game and on game or content code that asks for the platform, and lets a module
# include its own library; a benchmark may include the library itself but not the module's
# internal headers.
set -eu
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/game/kitchen" "$tree/engine/physics" "$tree/engine/ui" "$tree/tests/engine/physics" "$tree/bench"
printf '#include <SDL.h>\n#include "engine/render/Gl.h"\n' >"$tree/game/kitchen/Bowl.cpp"
printf '#include <btBulletDynamicsCommon.h>\n#include "engine/physics/BulletState.h"\n' >"$tree/engine/physics/Body.cpp"
cp "$tree/engine/physics/Body.cpp" "$tree/tests/engine/physics/BodyTest.cpp"
printf '#include "game/kitchen/Bowl.h"\n' >"$tree/engine/ui/Panel.cpp"
printf '#include <btBulletDynamicsCommon.h>\n#include <DetourNavMeshQuery.h>\n#include "engine/physics/BulletState.h"\n' >"$tree/bench/physics.cpp"
mkdir -p "$tree/content/scenes"
printf 'int a;\n#ifdef __EMSCRIPTEN__\n#endif\n' >"$tree/content/scenes/Menu.cpp"

if out=$(sh "$check" "$tree" 2>&1); then
  echo "FAIL: the check passed a tree that breaks the layers"; exit 1
fi
for expected in "game/kitchen/Bowl.cpp:1:#include <SDL.h>" "game/kitchen/Bowl.cpp:2:#include \"engine/render/Gl.h\"" \
                "engine/ui/Panel.cpp:1:#include \"game/kitchen/Bowl.h\"" \
                "bench/physics.cpp:3:#include \"engine/physics/BulletState.h\"" \
                "content/scenes/Menu.cpp:2:#ifdef __EMSCRIPTEN__"; do
  case "$out" in *"$expected"*) ;; *) echo "FAIL: not reported: $expected"; echo "$out"; exit 1 ;; esac
done
case "$out" in *physics/Body*) echo "FAIL: a module's own library was reported"; echo "$out"; exit 1 ;; esac
case "$out" in *"bench/physics.cpp:1:"* | *"bench/physics.cpp:2:"*) echo "FAIL: a benchmark's raw library was reported"; echo "$out"; exit 1 ;; esac

rm "$tree/game/kitchen/Bowl.cpp" "$tree/engine/ui/Panel.cpp" "$tree/bench/physics.cpp" "$tree/content/scenes/Menu.cpp"
sh "$check" "$tree"
echo "ok"
