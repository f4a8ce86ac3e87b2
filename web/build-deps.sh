#!/bin/sh
# Builds the libraries the browser build links (SDL2, Bullet, Recast/Detour, and GoogleTest for
# its tests) with Emscripten, once, into a cache folder: build-web/deps/prefix. SDL2 and Bullet
# come from Debian's own source packages, at the versions the desktop build uses, with Debian's
# patches; GoogleTest from Debian's copy of its source (libgtest-dev); Recast/Detour from the checkout
# beside the project (../shared/third_party/recastnavigation) or, where it is missing, from the
# library's public repository at the commit Debian packages (BAZU_RECAST_SOURCE names another
# checkout).
# Usage: web/build-deps.sh BUILD_DIR JOBS
#        web/build-deps.sh --recast-reachable   (exit 0 when Recast/Detour's source can be had here)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RECAST_REPOSITORY=https://github.com/recastnavigation/recastnavigation.git

# A checkout of Recast/Detour: the one named, the one beside the project, or, in a clone of a
# local repository (a CI checkout), the one beside the repository it was cloned from.
recast_checkout() {
  origin=$(git -C "$ROOT" remote get-url origin 2>/dev/null || true)
  for dir in "${BAZU_RECAST_SOURCE:-}" "$ROOT/../shared/third_party/recastnavigation" \
             ${origin:+"$origin/../shared/third_party/recastnavigation"}; do
    [ -n "$dir" ] && [ -f "$dir/Recast/Include/Recast.h" ] && { (cd "$dir" && pwd); return 0; }
  done
  return 1
}

if [ "${1:-}" = "--recast-reachable" ]; then
  recast_checkout >/dev/null && exit 0
  timeout 30 git ls-remote "$RECAST_REPOSITORY" HEAD >/dev/null 2>&1
  exit $?
fi
OUT=$1
JOBS=${2:-4}
DEPS=$OUT/deps
PREFIX=$DEPS/prefix
mkdir -p "$DEPS/src" "$PREFIX/include" "$PREFIX/lib"

# A private apt set-up that knows the system's own archives, source packages included. It
# touches nothing of the system's apt: its lists, cache and sources live under build-web/deps/apt.
fetch_sources() {
  apt=$DEPS/apt
  rm -rf "$apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
  : > "$apt/sources.list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >> "$apt/sources.list"
  done
  set -- -o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d" \
         -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "Debug::NoLocking=1" \
         -o "APT::Sandbox::User=root"
  apt-get "$@" -qq update
  pins=""
  for pkg in libsdl2-dev:libsdl2 libbullet-dev:bullet; do
    bin=${pkg%%:*} src=${pkg#*:}
    # The desktop build's version where it is installed, so both builds share the same code.
    ver=$(dpkg-query -W -f='${source:Version}' "$bin" 2>/dev/null || true)
    pins="$pins $src${ver:+=$ver}"
  done
  # shellcheck disable=SC2086
  (cd "$DEPS/src" && apt-get "$@" -qq source --download-only $pins)
}

# Unpacks a downloaded source package (upstream tarball + Debian's patches) into $DEPS/src/NAME.
unpack() {
  name=$1
  dsc=$(ls "$DEPS/src/${name}_"*.dsc | head -n 1)
  rm -rf "$DEPS/src/$name"
  dpkg-source --no-check -x "$dsc" "$DEPS/src/$name" >/dev/null
}

if [ ! -f "$PREFIX/.sdl2" ] || [ ! -f "$PREFIX/.bullet" ]; then
  if ! ls "$DEPS/src/"libsdl2_*.dsc >/dev/null 2>&1 || ! ls "$DEPS/src/"bullet_*.dsc >/dev/null 2>&1; then
    echo "build-web: fetching the source packages of SDL2 and Bullet"
    fetch_sources
  fi
fi

if [ ! -f "$PREFIX/.sdl2" ]; then
  echo "build-web: building SDL2 for the browser (once; about two minutes)"
  unpack libsdl2
  emcmake cmake -S "$DEPS/src/libsdl2" -B "$DEPS/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF >"$DEPS/sdl2-configure.log" 2>&1 || { tail -n 30 "$DEPS/sdl2-configure.log"; exit 1; }
  cmake --build "$DEPS/build/sdl2" -j "$JOBS" >"$DEPS/sdl2-build.log" 2>&1 || { tail -n 30 "$DEPS/sdl2-build.log"; exit 1; }
  cmake --install "$DEPS/build/sdl2" >/dev/null
  touch "$PREFIX/.sdl2"
fi

if [ ! -f "$PREFIX/.bullet" ]; then
  echo "build-web: building Bullet for the browser (once)"
  unpack bullet
  emcmake cmake -S "$DEPS/src/bullet" -B "$DEPS/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF \
    >"$DEPS/bullet-configure.log" 2>&1 || { tail -n 30 "$DEPS/bullet-configure.log"; exit 1; }
  cmake --build "$DEPS/build/bullet" -j "$JOBS" >"$DEPS/bullet-build.log" 2>&1 || { tail -n 30 "$DEPS/bullet-build.log"; exit 1; }
  cmake --install "$DEPS/build/bullet" >/dev/null
  touch "$PREFIX/.bullet"
fi

if [ ! -f "$PREFIX/.recast" ]; then
  echo "build-web: building Recast/Detour for the browser (once)"
  set --
  if recast=$(recast_checkout); then set -- "-DRECAST_SOURCE=$recast"; fi
  emcmake cmake -S "$ROOT/web/cmake/recast" -B "$DEPS/build/recast" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" "$@" >"$DEPS/recast-configure.log" 2>&1 || { tail -n 30 "$DEPS/recast-configure.log"; exit 1; }
  cmake --build "$DEPS/build/recast" -j "$JOBS" >"$DEPS/recast-build.log" 2>&1 || { tail -n 30 "$DEPS/recast-build.log"; exit 1; }
  cmake --install "$DEPS/build/recast" >/dev/null
  touch "$PREFIX/.recast"
fi

if [ ! -f "$PREFIX/.gtest" ]; then
  echo "build-web: building GoogleTest for the browser (once)"
  emcmake cmake -S /usr/src/googletest -B "$DEPS/build/gtest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fexceptions \
    >"$DEPS/gtest-configure.log" 2>&1 || { tail -n 30 "$DEPS/gtest-configure.log"; exit 1; }
  cmake --build "$DEPS/build/gtest" -j "$JOBS" >"$DEPS/gtest-build.log" 2>&1 || { tail -n 30 "$DEPS/gtest-build.log"; exit 1; }
  cmake --install "$DEPS/build/gtest" >/dev/null
  touch "$PREFIX/.gtest"
fi
