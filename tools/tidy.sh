#!/usr/bin/env bash
# clang-tidy with the committed .clang-tidy over the game's sources (every .cpp of src/, and
# the src/ headers they include), from build/compile_commands.json, several files at a time.
# Prints each finding and fails if there is one. Arguments name other files or folders of
# src/; MINIGOLF_TIDY_JOBS sets how many run at once (default: every core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: no $build/compile_commands.json; run tools/setup.sh first" >&2
  exit 2
fi
cd "$root"
mapfile -t files < <(git ls-files -- "${@:-src}" | grep '\.cpp$')
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy: no .cpp files in ${*:-src}" >&2
  exit 2
fi
jobs="${MINIGOLF_TIDY_JOBS:-$(nproc)}"
echo "tidy: ${#files[@]} files, $jobs at a time"
out="$(mktemp)"
err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
status=0
# The findings go to standard output; standard error has clang-tidy's counts of the warnings
# it hid (those outside src/), left out here, and its own failures, which are shown.
printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 4 clang-tidy -p "$build" --quiet >"$out" 2>"$err" || status=$?
cat "$out"
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^[0-9]+ errors? generated\.$|^Error while processing' "$err" >&2 || true
findings="$( (grep -E '^[^ ].*: (warning|error): ' "$out" || true) | sort -u | wc -l)"
if [ "$findings" -ne 0 ]; then
  echo "tidy: $findings findings"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "tidy: clang-tidy failed (status $status)"
  exit 1
fi
echo "tidy: no findings"
