#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test,
# then runs them again under AddressSanitizer and UndefinedBehaviorSanitizer.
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
