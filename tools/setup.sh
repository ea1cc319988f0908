#!/usr/bin/env bash
# Installs the Debian packages the game builds, tests and packages with (dpkg-dev and file for
# `cpack -G DEB`; lintian, appstream and desktop-file-utils for the checks distributions run on
# the package; gettext for the catalogues), then configures and builds.
# Safe to run again: it installs only what is missing and rebuilds only what changed.
# Arguments name the build targets (default: everything; ./play builds only the game).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  libharfbuzz-dev libfreetype-dev fonts-lohit-deva
  libvorbis-dev
  libepoxy-dev
  nlohmann-json3-dev
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl-dev xvfb xauth
  gettext
  dpkg-dev file lintian appstream desktop-file-utils
  clang clang-tidy clang-format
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

# The fuzz targets need clang's libFuzzer runtime, which Debian ships apart from clang itself.
fuzz_probe() {
  local dir
  dir="$(mktemp -d)"
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$dir/probe.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "$dir/probe.cpp" -o "$dir/probe" >/dev/null 2>&1
  local ok=$?
  rm -rf "$dir"
  return $ok
}
if [ -z "${MINIGOLF_NO_FUZZ:-}" ] && [ $# -eq 0 ] && ! fuzz_probe; then
  major="$(clang++ -dumpversion | cut -d. -f1)"
  echo "setup: installing libclang-rt-$major-dev (libFuzzer)"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "libclang-rt-$major-dev"
fi

# The configurations are CMakePresets.json's: dev, or ci (warnings as errors) under CI, both in
# build/. MINIGOLF_BUILD_TYPE sets the build type of any folder; MINIGOLF_FIRST_BUILD_TYPE only
# that of a folder not yet configured (./play asks for "Play", the quick build of
# cmake/play.cmake). Otherwise a folder keeps its type, except that a whole build (no targets
# named, as ./test makes) turns a Play folder into the developers' RelWithDebInfo build, which
# the tests and benchmarks are measured with.
preset=dev
[ "${CI:-}" = "true" ] && preset=ci
cached_type=""
[ -f "$root/build/CMakeCache.txt" ] && cached_type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$root/build/CMakeCache.txt")"
if [ -n "${MINIGOLF_BUILD_TYPE:-}" ]; then
  build_type="$MINIGOLF_BUILD_TYPE"
elif [ -z "$cached_type" ]; then
  build_type="${MINIGOLF_FIRST_BUILD_TYPE:-RelWithDebInfo}"
elif [ "$cached_type" = "Play" ] && [ $# -eq 0 ]; then
  echo "setup: build/ was a Play build; making it a RelWithDebInfo build"
  build_type=RelWithDebInfo
else
  build_type="$cached_type"
fi
cd "$root"
if [ ! -f "$root/build/build.ninja" ]; then
  cmake --preset "$preset" -DCMAKE_BUILD_TYPE="$build_type"
else
  cmake --preset "$preset" -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
fi
cmake --build --preset "$preset" ${1:+--target "$@"}

# The fuzz targets: a build folder of their own, with clang (MINIGOLF_NO_FUZZ=1 skips it);
# only for a whole build, not when just some targets were asked for.
if [ -z "${MINIGOLF_NO_FUZZ:-}" ] && [ $# -eq 0 ]; then
  if [ ! -f "$root/build-fuzz/build.ninja" ]; then
    cmake --preset fuzz >/dev/null
  fi
  cmake --build --preset fuzz
fi
