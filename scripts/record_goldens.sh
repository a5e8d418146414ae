#!/usr/bin/env bash
# Records the golden runs of tests/fixtures/ again from their replay scripts:
# run this after a change that rightly changes what the game does with the
# same input (or after the data archive changed), say why in the commit, and
# commit the new golden_*.osr files.
# Usage: bash scripts/record_goldens.sh [BUILD_DIR [DATA_ARCHIVE]]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
data="$(realpath "${2:-$build/data.VUZOdE}")"

# name, start, frames: each from a fresh working folder (no Save.dat).
goldens=(
    "tutorial tutorial 5430"
    "story missions 2460"
)

for golden in "${goldens[@]}"; do
    read -r name start frames <<<"$golden"
    work="$(mktemp -d)"
    "$build/osterwyn-replay" --data "$data" --workdir "$work" --start "$start" --frames "$frames" --language ja \
        --script "$root/tests/fixtures/golden_$name.script" --record "$root/tests/fixtures/golden_$name.osr"
    rm -rf "$work"
    echo "recorded tests/fixtures/golden_$name.osr ($(stat -c %s "$root/tests/fixtures/golden_$name.osr") bytes)"
done
