#!/usr/bin/env bash
# The pointer is the player's when the game is not in front: under a window
# manager (openbox) on Xvfb, the windowed game confines the pointer while it
# is in front; another window brought in front (as Alt+Tab does) frees it,
# and a pointer moved away stays where it was put; the game brought back
# confines it again, with the pointer back under the game's cursor, where it
# was before: the cursor has not jumped.
# Usage: window_focus.sh GAME_BINARY DATA_ARCHIVE
set -uo pipefail
smoke_name=window_focus
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

game="$(realpath "$1")"
archive="$(realpath "$2")"

require_x_tools
require_tool openbox openbox
start_x
export XDG_RUNTIME_DIR="$work"  # a lock of our own, clear of any other copy
cc -o "$work/pointer_grab" "$(dirname "${BASH_SOURCE[0]}")/pointer_grab.c" -lX11 || fail "cannot build pointer_grab"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
other_pid=""
trap 'kill $other_pid $wm_pid 2>/dev/null; stop_session' EXIT
sleep 1
ln -s "$archive" "$work/data.VUZOdE"

start_game "$work" "$game" --language ja
confirm_launcher_windowed
hurry_to_title

pointer() { xdotool getmouselocation | sed 's/ screen.*//'; }
grabbed() { ! "$work/pointer_grab" probe; }

xdotool windowactivate --sync "$gamewin" 2>/dev/null
point_at 640 400
sleep 1
grabbed || fail "the game in front does not confine the pointer"
before="$(pointer)"

"$work/pointer_grab" window &
other_pid=$!
other=""
for _ in $(seq 50); do
    other="$(xdotool search --onlyvisible --name "Other window" 2>/dev/null | head -1)"
    [ -n "$other" ] && break
    sleep 0.1
done
[ -n "$other" ] || fail "the other window did not appear"
xdotool windowactivate --sync "$other" 2>/dev/null || fail "the other window could not be brought in front"
sleep 1
grabbed && fail "the pointer stays confined while another window is in front"
xdotool mousemove 20 20
sleep 1
[ "$(pointer)" = "x:20 y:20" ] || fail "the game took the pointer back ($(pointer)) while another window was in front"

alive
xdotool windowactivate --sync "$gamewin" 2>/dev/null || fail "the game could not be brought back in front"
sleep 1
grabbed || fail "the game back in front does not confine the pointer again"
[ "$(pointer)" = "$before" ] || fail "the game's cursor moved while it was away: $before before, $(pointer) after"
quit_through_quit_box
echo "$smoke_name: passed"
