#!/usr/bin/env bash
# What the player sees is what the tests check: the real game in a windowed
# X window (Xvfb) is taken to the Help screen with a real click, the pointer
# is parked, and a screenshot of the window must equal, pixel for pixel,
# osterwyn-replay's screenshot of the same screen with the pointer at the
# same place.
# Usage: window_picture.sh GAME_BINARY REPLAY_BINARY DATA_ARCHIVE
set -uo pipefail
smoke_name=window_picture
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

game="$(realpath "$1")"
replay="$(realpath "$2")"
archive="$(realpath "$3")"

require_x_tools
if ! command -v import >/dev/null; then
    echo "window_picture: skipped (ImageMagick is not installed)"
    exit 0
fi
start_x
export XDG_RUNTIME_DIR="$work"  # a lock of our own, clear of any other copy

help_x=120 help_y=628    # the title's Help button
park_x=900 park_y=400    # away from every button

# The replay: the title fades in for 51 frames, Help is clicked, and its own
# fade-in is long over by frame 200.
cat >"$work/help.script" <<SCRIPT
1 mouse $help_x $help_y
70 lmb down
73 lmb up
80 mouse $park_x $park_y
SCRIPT
"$replay" --start title --frames 200 --script "$work/help.script" --data "$archive" --workdir "$work" \
    --screenshot "200:$work/replay.png" >/dev/null || fail "osterwyn-replay did not run"

ln -s "$archive" "$work/data.VUZOdE"
start_game "$work" "$game"
confirm_launcher_windowed
hurry_to_title
point_at "$help_x" "$help_y"
press_button 1
sleep 2
point_at "$park_x" "$park_y"
sleep 1
alive
import -window "$gamewin" "$work/window.png" 2>/dev/null || fail "the window could not be captured"

# The window has no alpha channel; the replay's is all opaque.
differing="$(compare -metric AE "$work/window.png" "$work/replay.png" -alpha off null: 2>&1)"
if [ "$differing" != "0" ]; then
    cp "$work/window.png" "$work/replay.png" "$(dirname "$game")/" 2>/dev/null
    fail "the window differs from the replay in ${differing} pixels (window.png and replay.png kept beside the game)"
fi
quit_through_quit_box
echo "window_picture: passed"
