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

fail() { echo "window_smoke: FAILED: $*" >&2; exit 1; }

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "window_smoke: skipped (Xvfb or xdotool is not installed)"
    exit 0
fi
[ -x "$game" ] || fail "no game binary at $game"
[ -f "$archive" ] || fail "no data archive at $archive"

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A free display number of our own.
display=""
for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free X display number"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

# wait_for_window NAME SECONDS: prints the id of a visible window of that size class.
wait_for_window() {
    local want="$1" seconds="$2" id
    for _ in $(seq $((seconds * 10))); do
        for id in $(xdotool search --onlyvisible --name "Osterwyn" 2>/dev/null); do
            local width
            width="$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')"
            if [ "$want" = launcher ] && [ "${width:-0}" -lt 400 ]; then echo "$id"; return 0; fi
            if [ "$want" = game ] && [ "${width:-0}" -ge 1280 ]; then echo "$id"; return 0; fi
        done
        sleep 0.1
    done
    return 1
}

cc -o "$work/send_close" "$(dirname "${BASH_SOURCE[0]}")/send_close.c" -lX11 || fail "cannot build send_close"
ln -s "$archive" "$work/data.VUZOdE"
(cd "$work" && exec "$game" >"$work/game.log" 2>&1) &
game_pid=$!

launcher="$(wait_for_window launcher 30)" || fail "the launcher window did not appear: $(grep -v ALSA "$work/game.log" | tail -3)"
# Held for a moment: the launcher reads Return as a level, once per frame.
hold_key() {
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool keydown "$2"
    sleep 0.3
    xdotool keyup "$2"
}
xdotool mousemove --window "$launcher" 71 57 click 1  # the "windowed" box
sleep 0.3
hold_key "$launcher" Return

gamewin="$(wait_for_window game 30)" || fail "the 1280x720 game window did not appear"
alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended early: $(tail -3 "$work/game.log")"; }

# Loading and the three logos; Space hurries the second and third.
for _ in $(seq 40); do
    alive
    hold_key "$gamewin" space
    sleep 0.4
done

# The game puts the pointer back where it believes it is at the end of every
# frame, so a move is repeated until a frame has taken it; and it samples the
# buttons once a frame, so a button is held for a few frames like a hand does.
point_at() {
    for _ in 1 2 3; do xdotool mousemove --window "$gamewin" "$1" "$2"; sleep 0.1; done
}
press_button() {
    xdotool mousedown "$1"
    sleep 0.12
    xdotool mouseup "$1"
    sleep 0.12
}

# The title's first button starts the tutorial: a real click on its hit box,
# as short as a tool makes it (press and release within one frame); the shots
# counted in Save.dat at the end show that it started the battle, the only way
# into it. On a busy machine the title may still be on its way, so the click
# is made a few times (in the battle the start caption blocks the weapons).
point_at 120 524
for _ in $(seq 6); do
    xdotool click 1
    sleep 1
done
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
if command -v import >/dev/null; then
    import -window root "$shots/window_smoke.png" 2>/dev/null || fail "the screenshot could not be taken"
else
    echo "window_smoke: no screenshot (ImageMagick's import is not installed)"
fi

# The close button asks first; Y answers the quit box. The logos ignore the
# close button, so keep asking until the game has gone.
for _ in $(seq 60); do
    kill -0 "$game_pid" 2>/dev/null || break
    "$work/send_close" "$gamewin" || fail "cannot send the close request"
    sleep 0.3
    hold_key "$gamewin" y
    sleep 0.5
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end through the quit box"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(tail -3 "$work/game.log")"
[ -f "$work/Save.dat" ] || fail "no Save.dat was written"
size="$(stat -c %s "$work/Save.dat")"
[ "$size" -eq 158 ] || fail "Save.dat has $size bytes, not 158"
fired="$(od -An -t d4 -j 124 -N 4 "$work/Save.dat" | tr -d ' ')"
[ "$fired" -gt 0 ] || fail "no shot was fired: the short click on the title did not start the tutorial"
echo "window_smoke: passed (screenshot $shots/window_smoke.png)"
