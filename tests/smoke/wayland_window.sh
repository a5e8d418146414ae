#!/usr/bin/env bash
# The game natively on Wayland with no graphics card: sway's headless backend
# (its OpenGL, if any, is a software rasteriser) and SDL's Wayland driver. The
# launcher window must appear in sway's tree, a screenshot of it (grim) must
# equal osterwyn-replay's picture of the launcher, and --stats must say how
# the picture was shown. sway refuses to run as root, so as root sway and the
# game run as the unprivileged user nobody. Skipped (status 77) with the
# reason where sway cannot start.
# Usage: wayland_window.sh GAME_BINARY REPLAY_BINARY DATA_ARCHIVE
set -uo pipefail
name=wayland_window

game="$(realpath "$1")"
replay="$(realpath "$2")"
archive="$(realpath "$3")"

skip() { echo "$name: skipped ($*)"; exit 77; }
fail() { echo "$name: FAILED: $*" >&2; exit 1; }

for tool in sway swaymsg grim compare convert; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work="$(mktemp -d)"
sway_pid=""
game_pid=""
stop_session() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap stop_session EXIT

# The player's folders: the runtime folder (sway's sockets, the game's lock)
# private to the player, the game's folder with its own copy of the archive.
chmod 755 "$work"
mkdir -p "$work/run" "$work/game" "$work/replay"
cp "$archive" "$work/game/data.VUZOdE"
cat >"$work/sway.config" <<'CONFIG'
output HEADLESS-1 resolution 1280x720
default_border none
default_floating_border none
for_window [app_id="osterwyn"] floating enable, move position 0 0
CONFIG
player=(env -i "PATH=$PATH" "HOME=$work/game" "XDG_RUNTIME_DIR=$work/run")
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || skip "setpriv is not installed, and sway will not run as root"
    chown nobody "$work/run" "$work/game" "$work/game/data.VUZOdE"
    player=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups "${player[@]}")
    "${player[@]}" test -x "$game" || skip "the user nobody cannot run $game"
fi
chmod 700 "$work/run"

"${player[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
sway_pid=$!
socket="" ipc=""
for _ in $(seq 100); do
    socket="$(cd "$work/run" && ls wayland-[0-9] 2>/dev/null | head -1)"
    ipc="$(ls "$work"/run/sway-ipc.* 2>/dev/null | head -1)"
    [ -n "$socket" ] && [ -n "$ipc" ] && break
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$socket" ] && [ -n "$ipc" ] && kill -0 "$sway_pid" 2>/dev/null ||
    skip "sway cannot start here: $(tail -1 "$work/sway.log")"
sway_msg() { "${player[@]}" SWAYSOCK="$ipc" swaymsg "$@"; }

# What the launcher must look like: its first frames as the replay draws them.
"$replay" --frames 3 --data "$archive" --workdir "$work/replay" --language ja --screenshot "3:$work/replay.png" >/dev/null ||
    fail "osterwyn-replay did not run"
convert "$work/replay.png" -crop 212x202+0+0 +repage -alpha off "$work/expected.png"

(cd "$work/game" && exec "${player[@]}" WAYLAND_DISPLAY="$socket" SDL_VIDEODRIVER=wayland \
    "$game" --stats --language ja >"$work/game.log" 2>&1) &
game_pid=$!
for _ in $(seq 300); do
    sway_msg -t get_tree 2>/dev/null | grep -q '"name": " KRVD -Osterwyn- 体験版"' && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(grep -v ALSA "$work/game.log" | head -3)"
    sleep 0.1
done
sway_msg -t get_tree | grep -q '"app_id": "osterwyn"' || fail "no launcher window in sway's tree"

# Floating (see the configuration above) the launcher keeps its own size, at
# the screen's corner; its first frames may take a moment to arrive.
for _ in $(seq 20); do
    sleep 0.5
    "${player[@]}" WAYLAND_DISPLAY="$socket" grim -g "0,0 212x202" - >"$work/window.png" ||
        fail "grim could not take the screen"
    differing="$(compare -metric AE "$work/window.png" "$work/expected.png" -alpha off null: 2>&1)"
    [ "$differing" = 0 ] && break
done
if [ "$differing" != 0 ]; then
    cp "$work/window.png" "$work/expected.png" "$(dirname "$game")/" 2>/dev/null
    fail "the launcher differs from the replay's in $differing pixels (window.png, expected.png kept beside the game)"
fi

kill -TERM "$game_pid"
wait "$game_pid" || fail "the game did not end cleanly: $(grep -v ALSA "$work/game.log" | head -3)"
game_pid=""
way="$(sed -n 's/^shown    through //p' "$work/game.log")"
[ -n "$way" ] || fail "--stats does not say how the picture was shown: $(grep -v ALSA "$work/game.log" | tail -3)"
echo "$name: passed (shown through $way)"
