#!/usr/bin/env bash
# Lays out every C++ file of the checkout by .clang-format, in place; with --check it changes
# nothing, names each file that is not laid out so and fails. Extra arguments name the files
# (default: every tracked .cpp and .h).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
if [ "$check" -eq 1 ]; then
  status=0
  for f in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
      echo "format: $f is not laid out by .clang-format"
      status=1
    fi
  done
  exit "$status"
fi
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 clang-format -i
