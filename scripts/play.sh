#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_missing_packages
build_in "$OSTERWYN_ROOT/build"
cd "$OSTERWYN_ROOT/build"  # the game reads data.VUZOdE and keeps Save.dat here
exec ./osterwyn
