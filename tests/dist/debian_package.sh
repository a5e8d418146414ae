#!/usr/bin/env bash
# `cpack -G DEB` makes osterwyn_<version>_<arch>.deb holding exactly the listed
# files under /usr, depending on the font package and the libraries the
# binary links, with a maintainer.
# Usage: debian_package.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
expected="$(dirname "${BASH_SOURCE[0]}")/installed_files.txt"

fail() { echo "debian_package: FAILED: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || { echo "debian_package: skipped ($tool is not installed)"; exit 77; }
done

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || fail "cpack failed: $(tail -5 "$out/cpack.log")"
package="$out/osterwyn_${version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || fail "no $(basename "$package"); made: $(ls "$out")"

if ! diff -u <(sed 's|^|usr/|' "$expected" | LC_ALL=C sort) \
             <(dpkg-deb --contents "$package" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | LC_ALL=C sort); then
    fail "the package's files differ from $expected (- expected, + packaged)"
fi
depends="$(dpkg-deb --field "$package" Depends)"
for needed in fonts-ipafont-gothic libsdl2-2.0-0 libvorbisfile3 libpng16-16; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
[ -n "$(dpkg-deb --field "$package" Maintainer)" ] || fail "no Maintainer field"
echo "debian_package: passed ($(basename "$package"), $(stat -c %s "$package") bytes)"
echo "Depends: $depends"
