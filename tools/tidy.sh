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
trap 'rm -f "$out"' EXIT
status=0
# clang-tidy's count of warnings it hid (those outside src/) goes to stderr; the findings go
# to standard output, a whole file's at once.
printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null >"$out" || status=$?
cat "$out"
findings="$(grep -E '^[^ ].*: (warning|error): ' "$out" | sort -u | wc -l)"
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
  echo "tidy: $findings findings"
  exit 1
fi
echo "tidy: no findings"
