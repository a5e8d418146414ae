#!/usr/bin/env bash
# `cpack -G DEB` makes osterwyn_<version>_<arch>.deb in OUT_DIR holding exactly
# the listed files under /usr, laid out as Debian lays out games, depending on
# the font package and the libraries the binary links, with a maintainer, a
# changelog of this version, and nothing lintian calls an error or a warning.
# The packaged game and the replay driver beside it are hardened as Debian
# hardens its own binaries (hardening-check passes; lintian has no hardening-*
# note).
# Usage: debian_package.sh BUILD_DIR VERSION OUT_DIR REPLAY_BINARY
set -euo pipefail
build="$1"
version="$2"
out="$3"
replay="$4"
expected="$(dirname "${BASH_SOURCE[0]}")/installed_files.txt"

fail() { echo "debian_package: FAILED: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file lintian hardening-check; do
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

# A program is marked for control-flow protection only when every object in it
# is, the C library's start files included; Debian 12's are not, so that mark
# is required only where they have it.
cf_protection=(--nocfprotection)
if readelf -n "$(cc -print-file-name=Scrt1.o)" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK'; then
    cf_protection=()
fi
mkdir "$out/unpacked"
dpkg-deb --extract "$package" "$out/unpacked"
if ! hardening-check "${cf_protection[@]}" "$out/unpacked/usr/games/osterwyn" "$replay" >"$out/hardening-check.log" 2>&1; then
    fail "hardening-check: $(grep -E '^[^ ]|: no' "$out/hardening-check.log" | grep -v '(ignored)')"
fi

# Lintian's errors and warnings fail the test, and of its notes, those on hardening.
if ! lintian --fail-on error,warning --display-info --tag-display-limit 0 "$package" >"$out/lintian.log" 2>&1; then
    fail "lintian: $(cat "$out/lintian.log")"
fi
if grep -q ' hardening-' "$out/lintian.log"; then
    fail "lintian: $(grep ' hardening-' "$out/lintian.log")"
fi
echo "debian_package: passed ($(basename "$package"), $(stat -c %s "$package") bytes)"
echo "Depends: $depends"
