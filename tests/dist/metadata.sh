#!/usr/bin/env bash
# The desktop entry and the AppStream metadata pass their validators, the
# installed tree holds the desktop entry the metadata launches, and the
# metadata's newest release is the version being built.
# Usage: metadata.sh SOURCE_DIR VERSION STAGE_DIR
set -euo pipefail
dist="$1/dist"
version="$2"
stage="$3"

fail() { echo "metadata: FAILED: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "metadata: skipped ($tool is not installed)"; exit 77; }
done

desktop-file-validate "$dist/osterwyn.desktop" || fail "desktop-file-validate rejects osterwyn.desktop"
appstreamcli validate --no-net "$dist"/*.metainfo.xml || fail "appstreamcli rejects the metadata"
appstreamcli validate-tree --no-net "$stage" >/dev/null || fail "appstreamcli rejects the installed tree $stage"
newest="$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$dist"/*.metainfo.xml | head -1)"
[ "$newest" = "$version" ] || fail "the metadata's newest release is $newest, the build is $version"
echo "metadata: passed"
