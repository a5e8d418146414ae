#!/usr/bin/env bash
# The real game in a real (virtual) X window: choose windowed in the launcher
# and confirm it with Return, wait for the title, start the tutorial with a
# real mouse click, play it for a few seconds with keys and clicks, take a
# screenshot of the running battle, close the window through its close button,
# answer the quit box with Y, and check the exit and Save.dat.
# Usage: window_smoke.sh GAME_BINARY DATA_ARCHIVE
set -uo pipefail

game="$(realpath "$1")"
archive="$(realpath "$2")"
shots="$(dirname "$game")"
work="$(mktemp -d)"
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
trap x_session_cleanup EXIT

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "window_smoke: skipped (Xvfb or xdotool is not installed)"
    exit 0
fi
[ -x "$game" ] || fail "no game binary at $game"
[ -f "$archive" ] || fail "no data archive at $archive"

start_xvfb
start_game "$game" "$archive"
pass_logos

# The title's first button starts the tutorial: a real click on its hit box.
point_at 120 524
press_button 1
sleep 5  # the start caption blocks the weapons for its first 255 frames

# A few seconds of play: run, aim, fire, reload, switch weapons.
point_at 900 300
for key in w d s a; do
    xdotool keydown "$key"
    press_button 1
    sleep 0.4
    xdotool keyup "$key"
done
press_button 3
for _ in 1 2 3 4; do press_button 1; done
hold_key "$gamewin" r
sleep 1
alive
if command -v import >/dev/null; then
    import -window root "$shots/window_smoke.png" 2>/dev/null || fail "the screenshot could not be taken"
else
    echo "window_smoke: no screenshot (ImageMagick's import is not installed)"
fi

quit_through_close_button
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(tail -3 "$work/game.log")"
[ -f "$work/Save.dat" ] || fail "no Save.dat was written"
size="$(stat -c %s "$work/Save.dat")"
[ "$size" -eq 158 ] || fail "Save.dat has $size bytes, not 158"
echo "window_smoke: passed (screenshot $shots/window_smoke.png)"
