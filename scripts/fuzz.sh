#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a fixed time, from its seed
# corpus and the corpus earlier runs kept; fails on any finding (crash, leak,
# time-out, out of memory), whose input libFuzzer leaves in the build folder.
# Usage: fuzz.sh FUZZ_BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

build="$(realpath "$1")"
seconds="${2:-30}"

for target in archive png ogg save recording; do
    mkdir -p "$build/fuzz-corpus/$target"
    echo "cd '$build' && '$build/fuzz/fuzz_$target' -max_total_time=$seconds -timeout=25 -close_fd_mask=3 \
-print_final_stats=1 '$build/fuzz-corpus/$target' '$build/fuzz-seeds/$target' >'$build/fuzz_$target.log' 2>&1; \
status=\$?; echo \"fuzz_$target: \$(grep -o 'stat::number_of_executed_units: [0-9]*' '$build/fuzz_$target.log' \
| grep -o '[0-9]*$') executions, status \$status\"; \
[ \$status -eq 0 ] || { tail -40 '$build/fuzz_$target.log'; exit 1; }"
done | run_all_of "$(nproc 2>/dev/null || echo 2)"
