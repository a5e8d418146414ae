#!/usr/bin/env bash
# The real game in a real (virtual) X window: choose windowed in the launcher
# and confirm it with Return, wait for the title, start the tutorial with a
# real mouse click, play it for a few seconds with keys and clicks, take a
# screenshot of the running battle, close the window through its close button,
# answer the quit box with Y, and check the exit and Save.dat.
# Usage: window_smoke.sh GAME_BINARY DATA_ARCHIVE
set -uo pipefail
smoke_name=window_smoke
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

game="$(realpath "$1")"
archive="$(realpath "$2")"
shots="$(dirname "$game")"

require_x_tools
[ -x "$game" ] || fail "no game binary at $game"
[ -f "$archive" ] || fail "no data archive at $archive"

start_x
ln -s "$archive" "$work/data.VUZOdE"
start_game "$work" "$game"
confirm_launcher_windowed
hurry_to_title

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

quit_through_quit_box
expect_save_dat "$work/Save.dat"
echo "window_smoke: passed (screenshot $shots/window_smoke.png)"
