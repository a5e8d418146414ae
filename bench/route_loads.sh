#!/usr/bin/env bash
# The player's route (route_stats.sh) on a shared machine: quiet, beside two
# busy loops, and beside stress-ng's mix of two processor workers and one
# that keeps 1 GB of memory moving (stress-ng comes with scripts/setup.sh).
# Each load stays on for the whole route of every game given, so the builds
# meet it alike. The load average is printed as each load starts and ends.
# Usage: route_loads.sh GAME_BINARY...   (LOADS="quiet stress-ng" picks loads)
set -uo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"

load_pids=()
stop_load() {
    local pid
    for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${load_pids[@]}"; do wait "$pid" 2>/dev/null; done
    load_pids=()
}
trap stop_load EXIT

start_load() {
    case "$1" in
        quiet) ;;
        busy-loops)
            for _ in 1 2; do
                (while :; do :; done) &
                load_pids+=($!)
            done
            ;;
        stress-ng)
            command -v stress-ng >/dev/null || { echo "route_loads: stress-ng is not installed (scripts/setup.sh)"; exit 1; }
            stress-ng --cpu 2 --vm 1 --vm-bytes 1G --quiet &
            load_pids+=($!)
            ;;
        *) echo "route_loads: no such load: $1" >&2; exit 1 ;;
    esac
}

for load in ${LOADS:-quiet busy-loops stress-ng}; do
    echo "==== $load: load average $(cut -d' ' -f1-3 /proc/loadavg)"
    start_load "$load"
    bash "$here/route_stats.sh" "$@"
    stop_load
    echo "==== $load done: load average $(cut -d' ' -f1-3 /proc/loadavg)"
done
