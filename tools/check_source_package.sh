#!/usr/bin/env bash
# Builds the Debian package from a clean clone of the committed tree with
# `dpkg-buildpackage -us -uc`, as a distribution would, then checks it: lintian finds nothing
# above a remark in the source or the binary package, and the .deb holds the same files as the
# one `cpack -G DEB` makes from build/ (when build/ has been configured).
#
# It builds the game from scratch, which takes minutes, so it is a check to run by hand before
# a release rather than a test. It needs the build dependencies of debian/control (debhelper
# among them: apt-get install debhelper); it says which are missing.
# Usage: tools/check_source_package.sh [COMMIT]   (default HEAD)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
commit="${1:-HEAD}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "check_source_package: cloning $commit into $work"
git clone -q --no-checkout "$root" "$work/minigolf"
git -C "$work/minigolf" checkout -q "$(git -C "$root" rev-parse "$commit")"
cd "$work/minigolf"
dpkg-checkbuilddeps

echo "check_source_package: dpkg-buildpackage -us -uc (log in $work/build.log while it runs)"
if ! DEB_BUILD_OPTIONS="parallel=${JOBS:-6}" dpkg-buildpackage -us -uc >"$work/build.log" 2>&1; then
  tail -n 40 "$work/build.log"
  echo "check_source_package: the package did not build"
  exit 1
fi
deb="$(ls "$work"/minigolf_*.deb)"
echo "check_source_package: built $(basename "$deb") and $(cd "$work" && ls minigolf_*.dsc)"

status=0
lint="$(lintian --tag-display-limit 0 "$work"/minigolf_*.changes 2>/dev/null || true)"
if grep -E '^[EW]: ' <<<"$lint"; then
  echo "check_source_package: lintian has errors or warnings"
  status=1
else
  echo "check_source_package: lintian finds nothing above a remark"
fi

if [ -f "$root/build/CPackConfig.cmake" ]; then
  cpack -G DEB --config "$root/build/CPackConfig.cmake" -B "$work/cpack" >/dev/null 2>&1
  files() { dpkg-deb -c "$1" | awk '$6 != "./" {print $6}' | sort; }
  if diff <(files "$deb") <(files "$(ls "$work"/cpack/minigolf_*.deb)"); then
    echo "check_source_package: the same files as cpack's package"
  else
    echo "check_source_package: the files differ from cpack's package (above: < source build, > cpack)"
    status=1
  fi
fi
exit $status
