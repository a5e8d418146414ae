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
    play_busily 16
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
