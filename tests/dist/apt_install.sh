#!/usr/bin/env bash
# The Debian package as a player installs it: with apt, as root. Its desktop
# entry's Free battle action must start the installed game from an unrelated
# folder and reach the stage choice (installed_smoke.sh). Afterwards the
# package is removed again when it was not installed before; a copy that was
# installed before is left upgraded to this one.
# Usage: apt_install.sh PACKAGE_DIR VERSION REPLAY_BINARY
set -uo pipefail
package_dir="$1"
version="$2"
replay="$3"
smoke="$(dirname "${BASH_SOURCE[0]}")/../smoke/installed_smoke.sh"

fail() { echo "apt_install: FAILED: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "apt_install: skipped (installing a package needs root)"; exit 77; }
command -v apt-get >/dev/null || { echo "apt_install: skipped (apt-get is not installed)"; exit 77; }
package="$package_dir/osterwyn_${version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || { echo "apt_install: skipped (no package was built in $package_dir)"; exit 77; }
package="$(realpath "$package")"  # apt takes a file for a package name only by its path

installed() { dpkg-query -W -f='${Status}' osterwyn 2>/dev/null | grep -q 'install ok installed'; }
installed_before=no
installed && installed_before=yes

run_apt() {
    # Waits for another apt or dpkg run instead of failing on its lock.
    DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@" >"$package_dir/apt.log" 2>&1
}
remove_if_new() {
    if [ "$installed_before" = no ] && installed; then
        run_apt remove osterwyn || echo "apt_install: could not remove osterwyn again: $(tail -3 "$package_dir/apt.log")" >&2
    fi
}
trap remove_if_new EXIT

run_apt install --no-install-recommends --reinstall "$package" || fail "apt could not install it: $(tail -5 "$package_dir/apt.log")"
[ "$(dpkg-query -W -f='${Version}' osterwyn)" = "$version" ] || fail "apt did not install version $version"
bash "$smoke" --action free-battle /usr/share/applications/osterwyn.desktop "$replay" "$package_dir/apt_install.png" ||
    fail "the installed package did not play"
echo "apt_install: passed (installed $(basename "$package") with apt$([ "$installed_before" = yes ] && echo ', left installed as before'))"
