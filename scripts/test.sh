#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test,
# then runs them again under AddressSanitizer and UndefinedBehaviorSanitizer,
# soaks the game in random input under the sanitizers, and runs every fuzz
# target for a short while (where clang is there to build them).
# Needs no display: the one real-window test starts its own Xvfb.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

jobs="$(nproc 2>/dev/null || echo 2)"
install_missing_packages

build_in "$OSTERWYN_ROOT/build" -DOSTERWYN_WERROR=ON
(cd "$OSTERWYN_ROOT/build" && ctest --output-on-failure -j "$jobs")

build_in "$OSTERWYN_ROOT/build-asan" -DOSTERWYN_WERROR=ON -DOSTERWYN_SANITIZE=ON -DOSTERWYN_BUILD_DATA=OFF \
    -DOSTERWYN_DATA_FILE="$OSTERWYN_ROOT/build/data.VUZOdE"
(cd "$OSTERWYN_ROOT/build-asan" && ctest --output-on-failure -j "$jobs" -E '^window_smoke$')
bash "$OSTERWYN_ROOT/scripts/soak.sh" "$OSTERWYN_ROOT/build-asan" "$OSTERWYN_ROOT/build/data.VUZOdE"

if command -v clang++ >/dev/null; then
    # Only the fuzz targets and their seeds: the rest of this build is never used.
    CC=clang CXX=clang++ cmake -S "$OSTERWYN_ROOT" -B "$OSTERWYN_ROOT/build-fuzz" -G Ninja -DOSTERWYN_FUZZ=ON \
        -DOSTERWYN_BUILD_DATA=OFF -DOSTERWYN_DATA_FILE="$OSTERWYN_ROOT/build/data.VUZOdE" >/dev/null
    ninja -C "$OSTERWYN_ROOT/build-fuzz" fuzz
    bash "$OSTERWYN_ROOT/scripts/fuzz.sh" "$OSTERWYN_ROOT/build-fuzz" 30
fi
