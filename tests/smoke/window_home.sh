#!/usr/bin/env bash
# A game started on the free battles keeps them as its home: the real game in
# a windowed X window (Xvfb), started with --free-battle, chooses a hard
# battle (stage 0, loadout 8, level 3) with real clicks and lets it be lost
# with no hand on the controls; Return on the death screen leads to the
# setup's first step, whose picture must equal, pixel for pixel,
# osterwyn-replay's picture of that screen with the pointer at the same
# place; from there a second battle starts. The game's state is read from
# its own recording (--record), played headless as far as it is flushed.
# Usage: window_home.sh GAME_BINARY REPLAY_BINARY DATA_ARCHIVE
set -uo pipefail
smoke_name=window_home
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

game="$(realpath "$1")"
replay="$(realpath "$2")"
archive="$(realpath "$3")"

require_x_tools
require_tool import ImageMagick
start_x
export XDG_RUNTIME_DIR="$work"  # a lock of our own, clear of any other copy
ln -s "$archive" "$work/data.VUZOdE"

park_x=1000 park_y=120  # on the stage choice, away from every tile and button

# The replay's stage choice, long faded in, the pointer parked.
echo "1 mouse $park_x $park_y" >"$work/park.script"
"$replay" --start setup --frames 120 --script "$work/park.script" --data "$archive" \
    --workdir "$work" --language ja --screenshot "120:$work/replay.png" >/dev/null ||
    fail "osterwyn-replay did not run"

recording="$work/session.osr"
start_game "$work" "$game" --free-battle --record "$recording" --language ja
confirm_launcher_windowed
hurry_to_title

probe() { recorded_state "$replay" "$archive" "$recording"; }
field() { grep -o "\"$2\":-\?[0-9]*" <<<"$1" | head -1 | cut -d: -f2; }
# wait_for FIELD VALUE SECONDS
wait_for() {
    local _ state
    for _ in $(seq $(($3 / 2))); do
        alive
        state="$(probe)"
        [ "$(field "$state" "$1")" = "$2" ] && return 0
        sleep 2
    done
    return 1
}

# The setup's three steps, each clicked once it has faded in.
choose_hard_battle() {
    for point in "140 450" "855 345" "545 535"; do
        sleep 1.5
        point_at $point
        press_button 1
    done
    wait_for SceneId 4 30 || fail "the setup's three steps did not start the battle"
}

wait_for SceneId 3 60 || fail "the logos did not lead to the free-battle setup"
choose_hard_battle
# Nobody plays: the enemies wear the player down, the death freezes and fades.
wait_for deathCountdown 0 150 || fail "the player did not die"
sleep 5  # the death screen's own fade-in, 256 frames
for _ in $(seq 10); do
    hold_key "$gamewin" Return
    sleep 1
    [ "$(field "$(probe)" SceneId)" = 3 ] && break
done
state="$(probe)"
[ "$(field "$state" SceneId)" = 3 ] || fail "Return on the death screen did not lead to the setup"
[ "$(field "$state" setupStep)" = 0 ] || fail "the setup is not at its first step"

sleep 2  # its fade-in
point_at "$park_x" "$park_y"
sleep 1
alive
import -window "$gamewin" "$work/window.png" 2>/dev/null || fail "the window could not be captured"
expect_same_picture "$work/window.png" "$work/replay.png" "the setup"

choose_hard_battle
quit_through_quit_box
echo "$smoke_name: passed"
