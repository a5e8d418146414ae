#!/usr/bin/env bash
# The real game in a real (virtual) X window: choose windowed in the launcher
# and confirm it with Return, wait for the title, start the tutorial with a
# real mouse click, play it for a few seconds with keys and clicks, take a
# screenshot of the running battle, close the window through its close button,
# answer the quit box with Y, and check the exit and Save.dat; then quit once
# more with Save.dat read-only, which must end with status 1.
# With "free-battle" the game starts with --free-battle instead and a free
# battle is chosen with real clicks through the setup's three steps; its
# --help and a bad option are checked too.
# Usage: window_smoke.sh GAME_BINARY DATA_ARCHIVE [free-battle]
set -uo pipefail
smoke_name=window_smoke
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

game="$(realpath "$1")"
archive="$(realpath "$2")"
mode="${3:-tutorial}"
shots="$(dirname "$game")"

require_x_tools
[ -x "$game" ] || fail "no game binary at $game"
[ -f "$archive" ] || fail "no data archive at $archive"

game_options=()
if [ "$mode" = free-battle ]; then
    game_options=(--free-battle)
    "$game" --help | grep -q -- "--free-battle" || fail "--help does not list --free-battle"
    "$game" --no-such-option >/dev/null 2>"$shots/bad_option.txt"
    status=$?
    [ "$status" -eq 2 ] || fail "a bad option ended with status $status, not 2"
    grep -q "unknown option '--no-such-option'" "$shots/bad_option.txt" || fail "a bad option was not named"
    grep -q "^usage: osterwyn" "$shots/bad_option.txt" || fail "a bad option did not print the usage"
fi

start_x
export XDG_RUNTIME_DIR="$work"  # a lock of our own, clear of any other copy
ln -s "$archive" "$work/data.VUZOdE"
start_game "$work" "$game" "${game_options[@]}"
confirm_launcher_windowed
hurry_to_title

start_tutorial() {
    # The title's first button starts the tutorial: a real click on its hit box,
    # as short as a tool makes it (press and release within one frame); the
    # shots counted in Save.dat at the end show that it started the battle, the
    # only way into it. On a busy machine the title may still be on its way, so
    # the click is made a few times (in the battle the start caption blocks the
    # weapons).
    point_at 120 524
    for _ in $(seq 6); do
        xdotool click 1
        sleep 1
    done
}

start_free_battle() {
    # The setup's steps, each clicked once it has faded in: stage 0, loadout 0, level 0.
    local point
    for point in "140 450" "125 335" "545 235"; do
        sleep 1.5
        point_at $point
        press_button 1
    done
}

if [ "$mode" = free-battle ]; then start_free_battle; else start_tutorial; fi
sleep 4  # the start caption blocks the weapons for its first 255 frames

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
for _ in $(seq 10); do  # short clicks fire too; a busy machine may only now be past the start caption
    xdotool click 1
    sleep 0.5
done
alive
screenshot="$shots/window_$mode.png"
if command -v import >/dev/null; then
    import -window root "$screenshot" 2>/dev/null || fail "the screenshot could not be taken"
else
    echo "window_smoke: no screenshot (ImageMagick's import is not installed)"
fi

quit_through_quit_box
expect_save_dat "$work/Save.dat"
fired="$(od -An -t d4 -j 124 -N 4 "$work/Save.dat" | tr -d ' ')"
[ "$fired" -gt 0 ] || fail "no shot was fired: the $mode battle was not reached"
# A quit whose save does not happen ends with status 1 after its line: the
# record board, past no logos, left with Save.dat made read-only.
if [ "$mode" = tutorial ]; then
    chmod a-w "$work/Save.dat"
    start_game "$work" "$game" --records
    confirm_launcher_windowed
    quit_through_quit_box 1
    grep -qx "osterwyn: Save.dat is read-only; the options and records were not saved" "$work/game.log" ||
        fail "the failed save was not named: $(tail -3 "$work/game.log")"
fi
echo "window_smoke: passed (screenshot $screenshot)"
