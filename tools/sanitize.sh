#!/usr/bin/env bash
# The whole ctest suite under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/
# (set up by ./test or tools/setup.sh first). The tests that draw with GL run without the leak
# check: the driver is unloaded before it, so its allocations show as leaks from an
# "<unknown module>" that no suppression can name. Extra arguments go to both ctest runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-asan"
cd "$root"
# The sanitize preset of CMakePresets.json: its build folder, and the leak check's suppressions.
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset sanitize
fi
cmake --build --preset sanitize
drawing="$("$build/test_render" --gtest_list_tests | grep -v -e '^ ' -e '^Running' | tr -d . | paste -sd'|')"
status=0
ctest --preset sanitize -j "$(nproc)" -E "$drawing" "$@" || status=$?
ASAN_OPTIONS=detect_leaks=0 ctest --preset sanitize -j "$(nproc)" -R "$drawing" "$@" || status=$?
exit "$status"
