#!/usr/bin/env bash
# Writes po/minigolf.pot: every tr("...") of the C++ (xgettext) and every text field of the
# content (extract_texts), without a creation date so that an unchanged game writes the same
# file. Usage: tools/make_pot.sh <source folder> <extract_texts program> [output]
# (the build's `pot` target runs it; after a merge that adds texts, run that target again).
set -euo pipefail
root="$1"
extract="$2"
out="${3:-$root/po/minigolf.pot}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$root"
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$work/files"
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=tr --keyword=trf:1 --keyword=trMark --keyword=trMarkIn:1c,2 --add-comments=TRANSLATORS: --omit-header --no-wrap \
  --files-from="$work/files" -o "$work/code.pot"
# Each part carries the header, so msgcat knows them all for UTF-8.
header() {
  printf 'msgid ""\nmsgstr ""\n'
  printf '"Project-Id-Version: minigolf\\n"\n'
  printf '"MIME-Version: 1.0\\n"\n'
  printf '"Content-Type: text/plain; charset=UTF-8\\n"\n'
  printf '"Content-Transfer-Encoding: 8bit\\n"\n\n'
}
{ header; "$extract" content; } > "$work/content.pot"
# The desktop entry's and the software-centre data's texts (xgettext knows both kinds).
xgettext --from-code=UTF-8 --omit-header --no-wrap -o "$work/dist.pot" dist/*.desktop.in dist/*.metainfo.xml.in
parts=("$work/content.pot")
if [ -s "$work/dist.pot" ]; then
  { header; cat "$work/dist.pot"; } > "$work/dist_full.pot"
  parts+=("$work/dist_full.pot")
fi
if [ -s "$work/code.pot" ]; then
  { header; cat "$work/code.pot"; } > "$work/code_full.pot"
  parts+=("$work/code_full.pot")
fi
mkdir -p "$(dirname "$out")"
msgcat --use-first --no-wrap "${parts[@]}" -o "$out"
