#!/usr/bin/env bash
# A session of the real game under Xvfb kept with --record and shown again
# headless with osterwyn-replay --play. "free-battle" starts the game with
# --free-battle --record and chooses a free battle with real clicks;
# "tutorial" starts it with --record alone and goes through the title into
# the tutorial. Either battle is played with real keys and clicks (moving,
# aiming, firing, reloading, switching, the skill) to its result board, the
# board is left with Space and the game is quit through the quit box. The
# playback must report nothing, end with 0, write the same Save.dat bytes,
# and its board must show the score and kills the real board saved.
# Usage: window_recording.sh GAME_BINARY REPLAY_BINARY DATA_ARCHIVE free-battle|tutorial
set -uo pipefail
smoke_name=window_recording
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

game="$(realpath "$1")"
replay="$(realpath "$2")"
archive="$(realpath "$3")"
mode="${4:-free-battle}"

require_x_tools
[ -x "$game" ] || fail "no game binary at $game"
[ -x "$replay" ] || fail "no replay binary at $replay"
[ -f "$archive" ] || fail "no data archive at $archive"

start_x
export XDG_RUNTIME_DIR="$work"  # a lock of our own, clear of any other copy
ln -s "$archive" "$work/data.VUZOdE"
recording="$work/session.osr"
game_options=(--record "$recording" --language ja)
[ "$mode" = free-battle ] && game_options+=(--free-battle)
start_game "$work" "$game" "${game_options[@]}"
confirm_launcher_windowed
hurry_to_title

board_showing() { probe | grep -q '"board":{'; }

# The free battle's stage: its kinds only walk at the player, slower than
# the player walks, so a player who keeps moving lives to the time-up.
stage=2
if [ "$mode" = free-battle ]; then
    # The setup's steps, each clicked once it has faded in: the stage,
    # loadout 3 (its skill heals), level 0.
    wait_for_scene 3 || fail "the logos did not lead to the free-battle setup"
    for point in "$((140 + 180 * stage)) $((450 + 110 * (stage % 2)))" "395 415" "545 235"; do
        sleep 1.5
        point_at $point
        press_button 1
    done
    wait_for_scene 4 || fail "the setup's three steps did not start the battle"
else
    start_tutorial
fi

# One round of play: aiming somewhere new and firing a few times, then one
# of reload, switch (button and keys) and walking (Shift).
round=0
play_round() {
    local _
    for _ in 1 2 3 4; do
        xdotool mousemove --window "$gamewin" $((300 + RANDOM % 700)) $((150 + RANDOM % 450))
        xdotool mousedown 1
        sleep 0.3
        xdotool mouseup 1
    done
    case $((round++ % 4)) in
        0) hold_key "$gamewin" r ;;
        1) press_button 3 ;;
        2) hold_key "$gamewin" 2; hold_key "$gamewin" 1 ;;
        3) xdotool keydown shift; sleep 0.3; xdotool keyup shift ;;
    esac
}

# Standing still the player is worn down, so a hand keeps walking a big
# square round the arena's middle (the chasers gather inside it) while the
# test plays and looks at the state (each look plays the whole recording
# again). One hand only: keys pressed by two would pull the square off
# towards an edge.
hold_for() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}
keep_moving() {
    local key
    hold_for a 1.8
    hold_for w 1.2
    while :; do
        for key in d s a w; do
            case $key in
                d|a) hold_for "$key" 3.6 ;;
                s|w) hold_for "$key" 2.4 ;;
            esac
        done
    done
}
keep_moving &
mover=$!
# The free battle's clock runs 30 seconds, the tutorial's 90, kills add time.
for turn in $(seq 80); do
    alive
    for _ in 1 2 3; do play_round; done
    # The skill runs once a battle: late enough that a heal is worth having.
    [ "$turn" -eq 5 ] && hold_key "$gamewin" c
    [ "$turn" -ge 6 ] && [ $((turn % 2)) -eq 0 ] && board_showing && break
done
kill "$mover"
for key in w a s d; do xdotool keyup "$key"; done
board_showing || fail "the battle did not reach its result board"
for _ in $(seq 20); do
    hold_key "$gamewin" space
    sleep 0.5
    [ "$(scene_now)" != 4 ] && break
done
[ "$(scene_now)" != 4 ] || fail "Space did not leave the result board"
quit_through_quit_box
expect_save_dat "$work/Save.dat"

# The recording shown again, headless: the same Save.dat, the same board.
mkdir -p "$work/played"
"$replay" --data "$archive" --workdir "$work/played" --play "$recording" --dump-every 5 \
    >"$work/played.txt" 2>"$work/played.err"
status=$?
[ "$status" -eq 0 ] || fail "the playback ended with status $status: $(cat "$work/played.err")"
[ -s "$work/played.err" ] && fail "the playback reported: $(cat "$work/played.err")"
cmp -s "$work/Save.dat" "$work/played/Save.dat" || fail "the playback wrote other Save.dat bytes"

board="$(grep '"board":{' "$work/played.txt" | tail -1)"
[ -n "$board" ] || fail "the playback never showed the board"
field() { echo "$board" | grep -o "\"$1\":-\?[0-9]*" | head -1 | cut -d: -f2; }
save_int() { od -An -t d4 -j "$1" -N 4 "$work/Save.dat" | tr -d ' '; }
kills="$(field killCount)"
last="$(tail -1 "$work/played.txt")"
# The kills the player made (the tutorial's clear fills its target) and, for a
# free battle, the board's score are what the real run saved.
lifetime="$(echo "$last" | grep -o '"lifetimeKills":[0-9]*' | cut -d: -f2)"
[ "$lifetime" = "$(save_int 128)" ] || fail "the playback counts $lifetime kills, the real run saved $(save_int 128)"
fired="$(echo "$last" | grep -o '"shotsFired":[0-9]*' | cut -d: -f2)"
[ "$fired" = "$(save_int 124)" ] || fail "the playback fired $fired shots, the real run $(save_int 124)"
[ "$fired" -gt 0 ] || fail "no shot was fired"
score="$(field finalScore)"
if [ "$mode" = free-battle ]; then
    # Save.dat keeps each stage's best score from byte 42 on.
    best="$(save_int $((42 + 4 * stage)))"
    [ "$score" = "$best" ] || fail "the playback's board scores $score, the real run saved $best"
fi
size="$(stat -c %s "$recording")"
frames="$(echo "$last" | sed -n 's/^{"frame":\([0-9]*\),.*/\1/p')"
echo "window_recording: passed ($mode: $frames frames, board $kills kills, score $score, $lifetime kills by the player, recording $size bytes)"
