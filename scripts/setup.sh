# Shared by play.sh and test.sh: installs the missing Debian packages and
# builds with Ninja. Sourced, not run.

OSTERWYN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OSTERWYN_PACKAGES=(build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libfontconfig-dev
                   fonts-ipafont-gothic libpng-dev zlib1g-dev libogg-dev libvorbis-dev libcairo2-dev
                   libgtest-dev libbenchmark-dev libx11-dev libxext-dev xvfb xdotool xauth imagemagick sway grim
                   openbox desktop-file-utils appstream file lintian devscripts clang-format gettext
                   clang libclang-rt-14-dev pipewire wireplumber pipewire-pulse pulseaudio-utils dbus-daemon
                   stress-ng)

# Runs a command as root: directly when we are root, else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing_packages() {
    local missing=()
    for package in "${OSTERWYN_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

# build_in DIR [cmake options...]: configures when new or given options, then
# builds only what changed.
build_in() {
    local dir="$1"
    shift
    if [ ! -f "$dir/build.ninja" ] || [ "$#" -gt 0 ]; then
        cmake -S "$OSTERWYN_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    fi
    ninja -C "$dir"
}

# run_all_of JOBS: runs the commands read from standard input (one a line,
# through bash), JOBS at a time; fails when any of them failed.
run_all_of() {
    local jobs="$1" status_dir number=0 failed=0
    status_dir="$(mktemp -d)"
    while IFS= read -r command; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
        number=$((number + 1))
        (bash -c "$command"; echo $? >"$status_dir/$number") &
    done
    wait
    for status in "$status_dir"/*; do
        [ "$(cat "$status")" -eq 0 ] || failed=1
    done
    rm -rf "$status_dir"
    return "$failed"
}
