#!/usr/bin/env bash
# Installs the Debian packages the game builds, tests and packages with (dpkg-dev and file for
# `cpack -G DEB`), then configures and builds.
# Safe to run again: it installs only what is missing and rebuilds only what changed.
# Arguments name the build targets (default: everything; ./play builds only the game).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  libepoxy-dev
  nlohmann-json3-dev
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl-dev xvfb xauth
  dpkg-dev file
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: all packages present"
fi

build_type="${MINIGOLF_BUILD_TYPE:-RelWithDebInfo}"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
if [ ! -f "$root/build/build.ninja" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DMINIGOLF_WERROR="$werror"
else
  cmake -S "$root" -B "$root/build" -DMINIGOLF_WERROR="$werror" >/dev/null
fi
cmake --build "$root/build" ${1:+--target "$@"}
