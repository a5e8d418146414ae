# Driving the real game in a virtual X display, shared by the real-window
# tests. Sourced, not run. The sourcing script sets smoke_name first; start_x
# makes $work (a scratch folder removed on exit) and $DISPLAY; start_game runs
# the game in the background as $game_pid with its output in $work/game.log.

fail() { echo "$smoke_name: FAILED: $*" >&2; exit 1; }

# Exits 0 (skipped) when the display tools are missing.
require_x_tools() {
    if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
        echo "$smoke_name: skipped (Xvfb or xdotool is not installed)"
        exit 0
    fi
}

# require_tool COMMAND PACKAGE: exits 0 (skipped) when COMMAND is missing.
require_tool() {
    command -v "$1" >/dev/null && return 0
    echo "$smoke_name: skipped ($2 is not installed)"
    exit 0
}

work=""
xvfb_pid=""
game_pid=""
stop_session() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "$work" ] && rm -rf "$work"
}
trap stop_session EXIT

# start_x [WIDTHxHEIGHT]: the screen is 1920x1080 unless given.
start_x() {
    work="$(mktemp -d)"
    # Xvfb picks a free display number itself and tells it when it is ready,
    # so tests started side by side never race for one.
    Xvfb -displayfd 3 -screen 0 "${1:-1920x1080}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -1 "$work/display")"
    xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    cc -o "$work/send_close" "$(dirname "${BASH_SOURCE[0]}")/send_close.c" -lX11 || fail "cannot build send_close"
}

# start_game FOLDER COMMAND...: the game started in FOLDER. Its standard
# error goes to $game_errors when the test sets it.
start_game() {
    local folder="$1"
    shift
    (cd "$folder" && exec "$@" >>"$work/game.log" 2>>"${game_errors:-$work/game.log}") &
    game_pid=$!
}

alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended early: $(tail -3 "$work/game.log")"; }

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

# Held for a moment: the launcher reads Return as a level, once per frame.
hold_key() {
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool keydown "$2"
    sleep 0.3
    xdotool keyup "$2"
}

# Ticks "windowed" in the launcher, confirms it with Return and sets $gamewin
# to the game window that follows.
confirm_launcher_windowed() {
    local launcher
    launcher="$(wait_for_window launcher 30)" || fail "the launcher window did not appear: $(grep -v ALSA "$work/game.log" | tail -3)"
    xdotool mousemove --window "$launcher" 71 57 click 1  # the "windowed" box
    sleep 0.3
    hold_key "$launcher" Return
    gamewin="$(wait_for_window game 30)" || fail "the game window did not appear"
}

# Loading and the three logos; Space hurries the second and third.
hurry_to_title() {
    for _ in $(seq 40); do
        alive
        hold_key "$gamewin" space
        sleep 0.4
    done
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

# play_busily TURNS: in a battle, turn after turn of running one way, aiming
# elsewhere and firing, with a reload every third turn.
play_busily() {
    local keys=(w d s a) x=(900 300 640 1000) y=(300 500 200 600)
    for turn in $(seq 0 $(($1 - 1))); do
        alive
        xdotool keydown "${keys[turn % 4]}"
        point_at "${x[turn % 4]}" "${y[turn % 4]}"
        for _ in 1 2 3 4 5 6; do press_button 1; done
        xdotool keyup "${keys[turn % 4]}"
        (( turn % 3 == 2 )) && hold_key "$gamewin" r
    done
}

# ended_within SECONDS: whether the game has gone by then.
ended_within() {
    for _ in $(seq $(($1 * 10))); do
        kill -0 "$game_pid" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# quit_through_quit_box [STATUS]: the close button asks first; Y answers the
# quit box. The logos ignore the close button, so keep asking until the game
# has gone; it must end with STATUS (0 unless given). A request that finds the
# window already closed means the game is ending.
quit_through_quit_box() {
    local expected="${1:-0}"
    for _ in $(seq 60); do
        kill -0 "$game_pid" 2>/dev/null || break
        if ! "$work/send_close" "$gamewin" 2>/dev/null; then
            ended_within 10 || fail "cannot send the close request"
            break
        fi
        sleep 0.3
        hold_key "$gamewin" y
        sleep 0.5
    done
    kill -0 "$game_pid" 2>/dev/null && fail "the game did not end through the quit box"
    wait "$game_pid"
    local status=$?
    game_pid=""
    [ "$status" -eq "$expected" ] || fail "the game ended with status $status: $(tail -3 "$work/game.log")"
}

# recorded_state REPLAY ARCHIVE RECORDING: what the real game shows now, read
# from its recording (--record) as far as it is flushed: the playback stops
# where the flushed part ends (with status 1), and its last dump is that state.
recorded_state() {
    local folder="$work/probe"
    rm -rf "$folder"
    mkdir -p "$folder"
    { "$1" --data "$2" --workdir "$folder" --play "$3" --dump-every 15 2>/dev/null || true; } | tail -1
}

# expect_same_picture SHOWN EXPECTED WHAT: the window's capture equals the
# replay's screenshot pixel for pixel (the window has no alpha channel; the
# replay's is all opaque); both are kept beside GAME when they differ.
expect_same_picture() {
    local differing
    differing="$(compare -metric AE "$1" "$2" -alpha off null: 2>&1)"
    if [ "$differing" != "0" ]; then
        cp "$1" "$2" "$(dirname "$game")/" 2>/dev/null
        fail "$3 differs from the replay's in ${differing} pixels ($(basename "$1") and $(basename "$2") kept beside the game)"
    fi
}

# expect_save_dat FILE: the options and records file, whole.
expect_save_dat() {
    [ -f "$1" ] || fail "no Save.dat was written at $1"
    local size
    size="$(stat -c %s "$1")"
    [ "$size" -eq 158 ] || fail "$1 has $size bytes, not 158"
}

# What the real game shows now (the game started with --record $recording;
# $replay and $archive set by the test), and its scene.
probe() { recorded_state "$replay" "$archive" "$recording"; }
scene_now() { probe | sed -n 's/^{"frame":[0-9]*,"SceneId":\([0-9]*\).*/\1/p'; }

wait_for_scene() {
    for _ in $(seq 30); do
        [ "$(scene_now)" = "$1" ] && return 0
        sleep 2
    done
    return 1
}

# start_tutorial: the title's first button, clicked until the battle runs.
start_tutorial() {
    point_at 120 524
    for _ in $(seq 10); do
        press_button 1
        sleep 1
        [ "$(scene_now)" = 4 ] && break
    done
}
