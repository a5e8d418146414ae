#!/usr/bin/env bash
# The real window's frame statistics under Xvfb (no GPU) along a player's
# route: the launcher, the loading screen, the logos and the title; then, with
# --free-battle, the launcher, loading and logos again, the setup's three steps
# (stage, loadout 7, level 0) and a busy battle (moving, aiming, firing,
# reloading), once for each of the six stages. For each game binary given, in
# turns so that the machine's drift hits them alike, every run's `--stats`
# is printed, then the route's worst figures: the largest work and present
# times, the largest 99th percentile of work, of present and of the two
# together, the longest loading work, the peak memory and the decoded
# pictures' part of it, the draws skipped for pictures not decoded yet (each
# a flicker), the pictures a frame had to decode itself (catch-ups: a late
# frame), the frames the display was too busy to take and the five slowest
# frames of the whole route (work and present together). route_loads.sh runs
# it beside a load. The games play through SDL's dummy audio device unless
# SDL_AUDIODRIVER says otherwise, so that sounds are decoded and mixed as on a
# player's machine. Each game plays the data.VUZOdE beside it, so builds whose
# archives differ compare fairly.
# Usage: route_stats.sh GAME_BINARY...   (STAGES="title 3" plays only those)
set -uo pipefail
smoke_name=route_stats
source "$(dirname "${BASH_SOURCE[0]}")/../tests/smoke/x11_session.sh"

games=()
for game in "$@"; do games+=("$(realpath "$game")"); done

# Loading and the logos; Space hurries the second and third. A busy machine
# needs the time: a click before the setup has faded in is lost.
through_logos() {
    for _ in $(seq 30); do
        alive
        hold_key "$gamewin" space
        sleep 0.4
    done
}

idle_on_title() { sleep 8; }

# Stage tiles alternate between two rows; the hit boxes are the tiles.
choose_battle() {
    local stage="$1" point
    for point in "$((140 + 180 * stage)) $((450 + 110 * (stage % 2)))" "755 415" "545 235"; do
        sleep 3
        point_at $point
        press_button 1
    done
    sleep 4  # the start caption
}

# run LOG GAME [OPTION]: one run of the game, its --stats appended to LOG.
run() {
    local log="$1" game="$2" scenario="$3" folder
    shift 3
    folder="$(mktemp -d -p "$work")"
    ln -s "$(dirname "$game")/data.VUZOdE" "$folder/data.VUZOdE"
    : >"$work/game.log"  # this run's statistics only
    start_game "$folder" "$game" --stats "$@"
    confirm_launcher_windowed
    through_logos
    eval "$scenario"
    quit_through_quit_box
    grep -E '^(frames|work|present|whole|slowest|skipped|catch-up|display|loading|memory)' "$work/game.log" | tee -a "$log"
}

require_x_tools
start_x
export XDG_RUNTIME_DIR="$work"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Each game's log by its place on the command line: two builds are often
# two build/osterwyn.
log_of() {
    local i
    for i in "${!games[@]}"; do [ "${games[$i]}" = "$1" ] && { echo "$work/game-$i.log"; return; }; done
}
for game in "${games[@]}"; do : >"$(log_of "$game")"; done
for stage in ${STAGES:-title 0 1 2 3 4 5}; do
    for game in "${games[@]}"; do
        log="$(log_of "$game")"
        echo "== $stage, $game"
        if [ "$stage" = title ]; then
            run "$log" "$game" idle_on_title
        else
            run "$log" "$game" "choose_battle $stage; play_busily 20" --free-battle
        fi
    done
done
for game in "${games[@]}"; do
    log="$(log_of "$game")"
    echo "== the whole route, $game"
    awk '/^work/ { if ($7 > p99) p99 = $7; if ($10 > work) work = $10 }
         /^present/ { if ($7 > presentP99) presentP99 = $7; if ($10 > present) present = $10 }
         /^whole/ { if ($7 > wholeP99) wholeP99 = $7; if ($10 > whole) whole = $10 }
         /^loading/ { if ($2 > loading) loading = $2 }
         /^skipped/ { skipped += $2 }
         /^display/ { notTaken += $2 }
         /^catch-up/ { catchups += $2 }
         /^memory/ { mb = $4 + 0; if (mb > memory) memory = mb; mb = $7 + 0; if (mb > images) images = mb }
         END { printf "work max %.2f ms, largest 99th percentile %.2f ms; present max %.2f ms, largest 99th percentile %.2f ms; work + present max %.2f ms, largest 99th percentile %.2f ms; loading max %.1f ms; peak %.1f MB (images %.1f MB); skipped draws %d; catch-ups %d; frames not taken by the display %d\n",
               work, p99, present, presentP99, whole, wholeP99, loading, memory, images, skipped, catchups, notTaken }' "$log"
    grep '^slowest' "$log" | awk -F'[ (),:]+' '{ print $6 + $9 "\t" $0 }' | sort -k1,1gr | head -5 | cut -f2-
done
