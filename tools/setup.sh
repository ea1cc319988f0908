#!/usr/bin/env bash
# Installs the Debian packages the game builds, tests and packages with (dpkg-dev and file for
# `cpack -G DEB`), then configures and builds.
# Safe to run again: it installs only what is missing and rebuilds only what changed.
# Arguments name the build targets (default: everything; ./play builds only the game).
# MINIGOLF_BUILD_TYPE sets a fresh build folder's CMake build type (default RelWithDebInfo).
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
  clang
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

# The build type is chosen when build/ is first configured (./play asks for "Play", the quick
# build of cmake/play.cmake); a run that names no type turns a Play folder into the
# developers' RelWithDebInfo build, which the tests and benchmarks are measured with.
build_type="${MINIGOLF_BUILD_TYPE:-RelWithDebInfo}"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
if [ ! -f "$root/build/build.ninja" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DMINIGOLF_WERROR="$werror"
elif [ -z "${MINIGOLF_BUILD_TYPE:-}" ] && grep -qx 'CMAKE_BUILD_TYPE:STRING=Play' "$root/build/CMakeCache.txt"; then
  echo "setup: build/ was a Play build; making it a RelWithDebInfo build"
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMINIGOLF_WERROR="$werror" >/dev/null
else
  cmake -S "$root" -B "$root/build" -DMINIGOLF_WERROR="$werror" >/dev/null
fi
cmake --build "$root/build" ${1:+--target "$@"}

# The fuzz targets: a build folder of their own, with clang (MINIGOLF_NO_FUZZ=1 skips it);
# only for a whole build, not when just some targets were asked for.
if [ -z "${MINIGOLF_NO_FUZZ:-}" ] && [ $# -eq 0 ]; then
  if [ ! -f "$root/build-fuzz/build.ninja" ]; then
    cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DMINIGOLF_FUZZ=ON >/dev/null
  fi
  cmake --build "$root/build-fuzz" --target fuzz
fi
