#!/usr/bin/env bash
# The real window's frame statistics under Xvfb (no GPU). For each game binary
# given, in turns so that the machine's drift hits them alike: `--stats` of a
# run that idles on the title, and of one that plays the tutorial busily
# (moving, aiming, firing, reloading). Timings are the game's own; compare
# binaries as ratios.
# Usage: window_stats.sh DATA_ARCHIVE GAME_BINARY... [-- ROUNDS]
set -uo pipefail
smoke_name=window_stats
source "$(dirname "${BASH_SOURCE[0]}")/../tests/smoke/x11_session.sh"

archive="$(realpath "$1")"
shift
games=()
rounds=1
while [ $# -gt 0 ]; do
    if [ "$1" = "--" ]; then rounds="$2"; break; fi
    games+=("$(realpath "$1")")
    shift
done

idle_on_title() { sleep 20; }

play_tutorial() {
    point_at 120 524
    press_button 1
    sleep 5
    local keys=(w d s a) x=(900 300 640 1000) y=(300 500 200 600)
    for turn in $(seq 0 15); do
        alive
        xdotool keydown "${keys[turn % 4]}"
        point_at "${x[turn % 4]}" "${y[turn % 4]}"
        for _ in 1 2 3 4 5 6; do press_button 1; done
        xdotool keyup "${keys[turn % 4]}"
        (( turn % 3 == 2 )) && hold_key "$gamewin" r
    done
}

require_x_tools
start_x
export XDG_RUNTIME_DIR="$work"
for round in $(seq "$rounds"); do
    for scenario in idle_on_title play_tutorial; do
        for game in "${games[@]}"; do
            folder="$(mktemp -d -p "$work")"
            ln -s "$archive" "$folder/data.VUZOdE"
            start_game "$folder" "$game" --stats
            confirm_launcher_windowed
            hurry_to_title
            "$scenario"
            quit_through_quit_box
            echo "== round $round, $scenario, $game"
            grep -E '^(frames|work|present|memory)' "$work/game.log"
        done
    done
done
