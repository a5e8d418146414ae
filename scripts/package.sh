#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and makes the Debian
# package build/osterwyn_<version>_<arch>.deb.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_missing_packages
build_in "$OSTERWYN_ROOT/build"
cd "$OSTERWYN_ROOT/build"
cpack -G DEB
