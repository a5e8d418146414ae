#!/usr/bin/env bash
# What the player sees is what the tests check: the real game in a windowed
# X window (Xvfb) is taken to the Help screen with a real click, the pointer
# is parked, and a screenshot of the window must equal, pixel for pixel,
# osterwyn-replay's screenshot of the same screen with the pointer at the
# same place. Told "scaled", the window is stretched to 1920 x 1200 on the
# title, as a full screen of that size would be (Xvfb has no window
# manager to make a window full screen): the picture, smoothed to 1.5 times
# its size, must fill the middle 1920 x 1080 and match the replay's
# screenshot scaled alike, with black bars above and below. Either way the
# picture must have gone through the memory shared with the display. While
# the Help screen fades in, the display stops answering for two seconds (as
# a busy X server is slow to take a picture): the game must go on without
# waiting for it, count the frames the display did not take, and once the
# display answers again show its newest picture, which by then no longer
# changes.
# Usage: window_picture.sh GAME_BINARY REPLAY_BINARY DATA_ARCHIVE [scaled]
set -uo pipefail
smoke_name=window_picture
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

game="$(realpath "$1")"
replay="$(realpath "$2")"
archive="$(realpath "$3")"
mode="${4:-windowed}"
[ "$mode" = scaled ] && smoke_name=window_picture_scaled

require_x_tools
require_tool import ImageMagick
if [ "$mode" = scaled ]; then
    start_x 1920x1200
    times=3 per=2 top=60  # the picture's scale, 3/2, and its place on the screen
else
    start_x
    times=1 per=1 top=0
fi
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
    --language ja --screenshot "200:$work/replay.png" >/dev/null || fail "osterwyn-replay did not run"

ln -s "$archive" "$work/data.VUZOdE"
# Once the game has ended: the way --stats says the frames were shown.
expect_shared_pixels() {
    grep -qx 'shown    through window pixels, shared' "$work/game.log" ||
        fail "the frames were not shown through shared memory: $(grep -E '^shown|refused' "$work/game.log")"
}

# Once the game has ended: frames went on while the display was stopped.
expect_frames_not_taken() {
    local count
    count="$(sed -n 's/^display *\([0-9]*\) frames not taken.*/\1/p' "$work/game.log")"
    [ "${count:-0}" -ge 2 ] ||
        fail "the game waited for the stopped display: $(grep -E '^display' "$work/game.log" || echo 'no count')"
}

# The X server stops, as if too busy to run, and goes on after SECONDS.
pause_display() {
    kill -STOP "$xvfb_pid"
    sleep "$1"
    kill -CONT "$xvfb_pid"
}

# on_screen X Y: where a point of the picture lies in the window.
on_screen() { echo "$(($1 * times / per)) $(($2 * times / per + top))"; }

start_game "$work" "$game" --stats --language ja
confirm_launcher_windowed
hurry_to_title
if [ "$mode" = scaled ]; then
    xdotool windowmove --sync "$gamewin" 0 0 windowsize --sync "$gamewin" 1920 1200 2>/dev/null ||
        fail "the window could not be stretched"
    sleep 1
fi
point_at $(on_screen "$help_x" "$help_y")
press_button 1
point_at $(on_screen "$park_x" "$park_y")
pause_display 2
sleep 1
alive
import -window "$gamewin" "$work/window.png" 2>/dev/null || fail "the window could not be captured"
if [ "$mode" = scaled ]; then
    for bar in 1920x60+0+0 1920x60+0+1140; do
        brightest="$(convert "$work/window.png" -crop "$bar" +repage -alpha off -format '%[max]' info:)"
        [ "$brightest" = 0 ] || fail "the letterbox bar $bar is not black (brightest $brightest)"
    done
    convert "$work/window.png" -crop 1920x1080+0+60 +repage -alpha off "$work/shown.png"
    convert "$work/replay.png" -alpha off -filter Triangle -resize '1920x1080!' "$work/expected.png"
    error="$(compare -metric RMSE "$work/shown.png" "$work/expected.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')"
    if ! awk -v e="$error" 'BEGIN { exit !(e < 0.01) }'; then
        cp "$work/window.png" "$work/replay.png" "$(dirname "$game")/" 2>/dev/null
        fail "the scaled picture differs from the replay's scaled alike (RMS error $error)"
    fi
    quit_through_quit_box
    expect_shared_pixels
    expect_frames_not_taken
    echo "$smoke_name: passed (RMS error $error)"
    exit 0
fi

expect_same_picture "$work/window.png" "$work/replay.png" "the window"
quit_through_quit_box
expect_shared_pixels
expect_frames_not_taken
echo "$smoke_name: passed"
