#!/bin/sh
# Installs what a fresh Debian 12 machine lacks to build, run and test the game.
# Usage: scripts/install-deps.sh [web|web-test]
# Idempotent and quick when everything is there: apt-get runs only for missing packages.
set -eu

PACKAGES="cmake ninja-build g++ pkg-config git
libsdl2-dev libbullet-dev librecast-dev libopenal-dev libglm-dev nlohmann-json3-dev
libfreetype-dev fonts-dejavu-core libstb-dev libgtest-dev libgmock-dev libbenchmark-dev
libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth"
# "web": also what the browser build needs (scripts/build-web.sh); "web-test": and a browser to test it in.
case "${1:-}" in
  web) PACKAGES="$PACKAGES emscripten dpkg-dev python3" ;;
  web-test) PACKAGES="$PACKAGES emscripten dpkg-dev python3 chromium-headless-shell" ;;
esac

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: these packages are missing and I am not root:$missing" >&2
    exit 1
  fi
fi
echo "install-deps: installing$missing"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
