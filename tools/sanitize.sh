#!/usr/bin/env bash
# The whole ctest suite under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/
# (set up by ./test or tools/setup.sh first). The tests that draw with GL run without the leak
# check: the driver is unloaded before it, so its allocations show as leaks from an
# "<unknown module>" that no suppression can name. Extra arguments go to both ctest runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-asan"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMINIGOLF_SANITIZE=address,undefined
fi
cmake --build "$build"
cd "$build"
drawing="$(./test_render --gtest_list_tests | grep -v -e '^ ' -e '^Running' | tr -d . | paste -sd'|')"
status=0
LSAN_OPTIONS="suppressions=$root/tools/lsan.supp" ctest --output-on-failure -j "$(nproc)" -E "$drawing" "$@" || status=$?
ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$(nproc)" -R "$drawing" "$@" || status=$?
exit "$status"
