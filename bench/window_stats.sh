#!/usr/bin/env bash
# The real window's frame statistics under Xvfb (no GPU). For each game binary
# given, in turns so that the machine's drift hits them alike: `--stats` of a
# run that idles on the title, and of one that plays the tutorial busily
# (moving, aiming, firing, reloading). Timings are the game's own; compare
# binaries as ratios. With --record first, only the busy tutorial is played,
# by each binary without and with --record, and the recording's size is
# given per minute of play (frames of 17 ms).
# Usage: window_stats.sh [--record] DATA_ARCHIVE GAME_BINARY... [-- ROUNDS]
set -uo pipefail
smoke_name=window_stats
source "$(dirname "${BASH_SOURCE[0]}")/../tests/smoke/x11_session.sh"

scenarios=(idle_on_title play_tutorial)
recordings=(no)
if [ "$1" = --record ]; then
    scenarios=(play_tutorial)
    recordings=(no yes)
    shift
fi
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
# The recording's bytes per minute of play, from the frames --stats counted.
report_recording() {
    local size frames
    size="$(stat -c %s "$1")"
    frames="$(sed -n 's/^frames[^0-9]*\([0-9]*\).*/\1/p' "$work/game.log" | head -1)"
    echo "recording: $size bytes for $frames frames, $((size * 60000 / (frames * 17))) bytes a minute"
}

for round in $(seq "$rounds"); do
    for scenario in "${scenarios[@]}"; do
        for game in "${games[@]}"; do
            for record in "${recordings[@]}"; do
                folder="$(mktemp -d -p "$work")"
                ln -s "$archive" "$folder/data.VUZOdE"
                options=(--stats)
                [ "$record" = yes ] && options+=(--record "$folder/session.osr")
                : >"$work/game.log"  # this run's figures alone
                start_game "$folder" "$game" "${options[@]}"
                confirm_launcher_windowed
                hurry_to_title
                "$scenario"
                quit_through_quit_box
                echo "== round $round, $scenario, $game${options[1]:+ --record}"
                grep -E '^(frames|work|present|memory)' "$work/game.log"
                [ "$record" = yes ] && report_recording "$folder/session.osr"
            done
        done
    done
done
