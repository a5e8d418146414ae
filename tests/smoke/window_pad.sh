#!/usr/bin/env bash
# The real game in a real (virtual) X window played with a pad: SDL's virtual
# game controller, put inside the unchanged game by a test-only preload
# (virtual_pad.c) and played through a FIFO. The launcher is confirmed and the
# logos hurried with keys; then the pad is plugged in, its stick brings the
# cursor onto the title's Tutorial, A starts it, the sticks walk and aim, the
# right trigger fires, Start pauses and resumes, the pad is pulled out and
# plugged in again, and A answers the quit box that the close button opens.
# Save.dat's shot count shows that the pad fired: no mouse button is pressed
# after the title.
# Usage: window_pad.sh GAME_BINARY DATA_ARCHIVE
set -uo pipefail
smoke_name=window_pad
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

game="$(realpath "$1")"
archive="$(realpath "$2")"
shots="$(dirname "$game")"

require_x_tools
[ -x "$game" ] || fail "no game binary at $game"
[ -f "$archive" ] || fail "no data archive at $archive"

start_x
export XDG_RUNTIME_DIR="$work"  # a lock of our own, clear of any other copy
ln -s "$archive" "$work/data.VUZOdE"
# shellcheck disable=SC2046
cc -shared -fPIC -o "$work/virtual_pad.so" "$(dirname "${BASH_SOURCE[0]}")/virtual_pad.c" \
    $(pkg-config --cflags --libs sdl2) -ldl || fail "cannot build the virtual pad"
mkfifo "$work/pad"
exec 5<>"$work/pad"  # held open both ways, so neither end ever waits for the other
pad() { echo "$*" >&5; }
# A button down for a few frames, as a thumb presses it.
press() {
    pad button "$1" down
    sleep 0.15
    pad button "$1" up
    sleep 0.15
}

LD_PRELOAD="$work/virtual_pad.so" OSTERWYN_TEST_PAD="$work/pad" OSTERWYN_TEST_PAD_RUMBLE="$work/rumble.log" \
    start_game "$work" "$game" --language ja
confirm_launcher_windowed
hurry_to_title
xdotool windowfocus --sync "$gamewin" 2>/dev/null  # SDL hears pads only while the game has the focus

# Where the game's cursor is, in game pixels: the game puts the system
# pointer on it at the end of every frame (the window is 1280 x 720, unscaled).
cursor_position() {
    local X Y SCREEN WINDOW left top
    eval "$(xdotool getmouselocation --shell)"
    read -r left top < <(xdotool getwindowgeometry "$gamewin" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
    echo $((X - left)) $((Y - top))
}

# steer AXIS TARGET: the left stick pushed along one axis, less as the cursor
# comes closer, until it is within 12 px of TARGET.
steer() {
    local axis="$1" target="$2" x y at gap value
    for _ in $(seq 300); do
        read -r x y < <(cursor_position)
        at=$x
        [ "$axis" = lefty ] && at=$y
        gap=$((target - at))
        if [ "${gap#-}" -le 12 ]; then
            pad axis "$axis" 0
            return 0
        fi
        value=15832  # 2 px a frame
        [ "${gap#-}" -gt 60 ] && value=20384  # 5 px a frame
        [ "${gap#-}" -gt 200 ] && value=32767  # 20 px a frame
        [ "$gap" -lt 0 ] && value=$((-value))
        pad axis "$axis" "$value"
        sleep 0.05
    done
    pad axis "$axis" 0
    fail "the pad did not bring the cursor to $axis $target (it is at $x, $y)"
}

# In the battle the right stick puts the cursor 250 px from the player, who
# starts in the middle: the cursor at once on 890, 360 shows the battle runs.
in_battle() {
    local x y
    pad axis rightx 32767
    sleep 0.3
    pad axis rightx 0
    sleep 0.1
    read -r x y < <(cursor_position)
    [ "$x" -ge 885 ] && [ "$x" -le 895 ] && [ "$y" -ge 355 ] && [ "$y" -le 365 ]
}

pad connect
sleep 0.5
started=""
for _ in 1 2 3; do  # a busy machine may still be fading the title in
    steer leftx 150  # the title's Tutorial: the row at x 43..313, y 499..547
    steer lefty 523
    press a
    sleep 1.5
    if in_battle; then started=1; break; fi
done
[ -n "$started" ] || fail "A on the title's Tutorial did not start the battle"
sleep 5  # the start caption blocks the weapons for its first 255 frames (longer on a busy machine)

pad axis lefty -32768  # walk up
sleep 0.5
pad axis lefty 0
pad axis rightx 32767  # aim right
sleep 0.3
pad axis rightx 0
pad axis righttrigger 32767
sleep 3
pad axis righttrigger -32768
press start
sleep 0.5
press start
sleep 0.5
pad disconnect  # pauses the battle
sleep 0.5
pad connect
sleep 0.5
press start
pad axis righttrigger 32767
sleep 1
pad axis righttrigger -32768
alive
if command -v import >/dev/null; then
    import -window root "$shots/window_pad.png" 2>/dev/null || fail "the screenshot could not be taken"
fi

# The close button opens the quit box over the pause menu; A says yes.
for _ in $(seq 20); do
    kill -0 "$game_pid" 2>/dev/null || break
    "$work/send_close" "$gamewin" 2>/dev/null || break
    sleep 0.4
    press a
    sleep 0.5
done
ended_within 10 || fail "A in the quit box did not end the game"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(tail -3 "$work/game.log")"
expect_save_dat "$work/Save.dat"
fired="$(od -An -t d4 -j 124 -N 4 "$work/Save.dat" | tr -d ' ')"
[ "$fired" -gt 0 ] || fail "no shot was fired with the pad"
grep -q "virtual_pad:" "$work/game.log" && fail "the virtual pad failed: $(grep virtual_pad: "$work/game.log" | head -3)"
rumbles=0
[ -f "$work/rumble.log" ] && rumbles="$(wc -l <"$work/rumble.log")"
echo "window_pad: passed ($fired shots fired with the pad; rumbles asked of it: $rumbles)"
