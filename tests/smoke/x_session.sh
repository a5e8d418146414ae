# Shared by the real-window scripts (sourced): a private Xvfb display, the
# game started in a folder of its own, and the ways a hand drives it.
# The caller sets `work` (a temporary folder) and defines nothing else.

fail() { echo "${0##*/}: FAILED: $*" >&2; exit 1; }

xvfb_pid=""
game_pid=""
x_session_cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}

# start_xvfb: a free display number of our own, 1920 x 1080.
start_xvfb() {
    local display="" n
    for n in $(seq 90 140); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
    done
    [ -n "$display" ] || fail "no free X display number"
    Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$display"
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
    xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
}

# wait_for_window launcher|game SECONDS: prints the id of a visible window of that size class.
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

# Held for a moment: the launcher reads Return as a level, once per frame.
hold_key() {
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool keydown "$2"
    sleep 0.3
    xdotool keyup "$2"
}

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

alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended early: $(tail -3 "$work/game.log")"; }

# start_game GAME ARCHIVE [OPTION...]: the game in $work with its own lock
# folder, its output in $work/game.log; then the launcher is set to windowed
# and confirmed, and `gamewin` names the 1280 x 720 window.
start_game() {
    local game="$1" archive="$2"
    shift 2
    ln -sf "$archive" "$work/data.VUZOdE"
    mkdir -p "$work/runtime"
    chmod 700 "$work/runtime"
    (cd "$work" && XDG_RUNTIME_DIR="$work/runtime" exec "$game" "$@" >"$work/game.log" 2>&1) &
    game_pid=$!
    local launcher
    launcher="$(wait_for_window launcher 30)" || fail "the launcher window did not appear: $(grep -v ALSA "$work/game.log" | tail -3)"
    xdotool mousemove --window "$launcher" 71 57 click 1  # the "windowed" box
    sleep 0.3
    hold_key "$launcher" Return
    gamewin="$(wait_for_window game 30)" || fail "the 1280x720 game window did not appear"
}

# Loading and the three logos; Space hurries the second and third.
pass_logos() {
    for _ in $(seq 40); do
        alive
        hold_key "$gamewin" space
        sleep 0.4
    done
}

# The close button asks first; Y answers the quit box. The logos ignore the
# close button, so keep asking until the game has gone. Leaves the exit
# status in `status`.
quit_through_close_button() {
    [ -x "$work/send_close" ] ||
        cc -o "$work/send_close" "$(dirname "${BASH_SOURCE[0]}")/send_close.c" -lX11 || fail "cannot build send_close"
    for _ in $(seq 60); do
        kill -0 "$game_pid" 2>/dev/null || break
        if ! "$work/send_close" "$gamewin" 2>/dev/null; then
            sleep 0.5  # the window may have gone with the game between the two checks
            kill -0 "$game_pid" 2>/dev/null && fail "cannot send the close request"
            break
        fi
        sleep 0.3
        hold_key "$gamewin" y
        sleep 0.5
    done
    kill -0 "$game_pid" 2>/dev/null && fail "the game did not end through the quit box"
    wait "$game_pid"
    status=$?
    game_pid=""
}
