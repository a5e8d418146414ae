#!/usr/bin/env bash
# `cpack -G DEB` makes osterwyn_<version>_<arch>.deb in OUT_DIR holding exactly
# the listed files under /usr, laid out as Debian lays out games, depending on
# the font package and the libraries the binary links, with a maintainer, a
# changelog of this version, and nothing lintian calls an error or a warning.
# Usage: debian_package.sh BUILD_DIR VERSION OUT_DIR
set -euo pipefail
build="$1"
version="$2"
out="$3"
expected="$(dirname "${BASH_SOURCE[0]}")/installed_files.txt"

fail() { echo "debian_package: FAILED: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file lintian; do
    command -v "$tool" >/dev/null || { echo "debian_package: skipped ($tool is not installed)"; exit 77; }
done

rm -rf "$out"
mkdir -p "$out"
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

changelog_version="$(dpkg-deb --fsys-tarfile "$package" | tar -xO ./usr/share/doc/osterwyn/changelog.gz | gzip -d |
                     dpkg-parsechangelog -l- -SVersion)"
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is $changelog_version, the package is $version"

# Lintian's errors and warnings fail the test; its notes (info, pedantic) do not.
if ! lintian --fail-on error,warning --tag-display-limit 0 "$package" >"$out/lintian.log" 2>&1; then
    fail "lintian: $(cat "$out/lintian.log")"
fi
echo "debian_package: passed ($(basename "$package"), $(stat -c %s "$package") bytes)"
echo "Depends: $depends"
