#!/usr/bin/env bash
# `cmake --install` into an empty staging folder must put exactly the listed
# files there (paths below the prefix, as in installed_files.txt).
# Usage: staging_install.sh BUILD_DIR STAGE_DIR
set -euo pipefail
build="$1"
stage="$2"
expected="$(dirname "${BASH_SOURCE[0]}")/installed_files.txt"

rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
if ! diff -u <(LC_ALL=C sort "$expected") <(cd "$stage" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); then
    echo "staging_install: FAILED: the installed files differ from $expected (- expected, + installed)" >&2
    exit 1
fi
echo "staging_install: passed ($(wc -l <"$expected") files in $stage)"
