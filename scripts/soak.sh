#!/usr/bin/env bash
# Random-input soak: osterwyn-replay --monkey over every way in (title,
# tutorial, setup, missions, records, and stages 0..6 in story and free battle
# across the loadouts and levels), each run in a folder of its own with its own
# seed. Meant for the sanitizer build: fails on any sanitizer report or a
# non-zero exit, and prints the frames played.
# Usage: soak.sh BUILD_DIR DATA_ARCHIVE [FRAMES_PER_RUN]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

build="$(realpath "$1")"
archive="$(realpath "$2")"
frames="${3:-2700}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

starts=(title tutorial setup missions records)
for mode in 0 1; do
    for stage in $(seq 0 6); do
        starts+=("battle:$stage,$(((2 * stage + mode) % 12)),$(((stage + mode) % 4)),$mode")
    done
done

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
seed=0
for start in "${starts[@]}"; do
    seed=$((seed + 1))
    mkdir -p "$work/$seed"
    # A run fails on its exit status or on any report in what it printed.
    echo "'$build/osterwyn-replay' --data '$archive' --start '$start' --monkey $frames --seed $seed \
--workdir '$work/$seed' >/dev/null 2>'$work/$seed.log' \
&& ! grep -qE 'runtime error|Sanitizer' '$work/$seed.log' \
|| { echo 'soak: FAILED: --start $start --seed $seed'; tail -40 '$work/$seed.log'; exit 1; }"
done | run_all_of "$(nproc 2>/dev/null || echo 2)"
echo "soak: passed, ${#starts[@]} runs of $frames frames ($((${#starts[@]} * frames)) frames of random input)"
