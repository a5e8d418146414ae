#!/usr/bin/env bash
# The desktop entry and the AppStream metadata pass their validators, the
# installed tree holds the desktop entry the metadata launches, and the
# metadata's newest release is the version being built. Each way into the game
# beyond its title has a desktop action, named in Japanese too, that runs the
# game with an option the game lists in its --help.
# Usage: metadata.sh SOURCE_DIR VERSION STAGE_DIR GAME_BINARY
set -euo pipefail
dist="$1/dist"
version="$2"
stage="$3"
game="$4"

fail() { echo "metadata: FAILED: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "metadata: skipped ($tool is not installed)"; exit 77; }
done

desktop-file-validate "$dist/osterwyn.desktop" || fail "desktop-file-validate rejects osterwyn.desktop"
appstreamcli validate --no-net "$dist"/*.metainfo.xml || fail "appstreamcli rejects the metadata"
appstreamcli validate-tree --no-net "$stage" >/dev/null || fail "appstreamcli rejects the installed tree $stage"
newest="$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$dist"/*.metainfo.xml | head -1)"
[ "$newest" = "$version" ] || fail "the metadata's newest release is $newest, the build is $version"

# in_action ACTION AWK_CONDITION: whether a line of that action's section meets the condition.
entry="$dist/osterwyn.desktop"
in_action() {
    awk -v section="[Desktop Action $1]" '/^\[/ {inside = $0 == section} inside && ('"$2"') {found = 1} END {exit !found}' "$entry"
}
actions="$(sed -n 's/^Actions=//p' "$entry" | tr ';' ' ')"
help="$("$game" --help)" || fail "$game --help failed"
for option in --free-battle --story --records; do
    action=""
    for candidate in $actions; do
        in_action "$candidate" "\$0 == \"Exec=osterwyn $option\"" && action="$candidate"
    done
    [ -n "$action" ] || fail "no action listed in Actions= runs 'osterwyn $option'"
    in_action "$action" '/^Name\[ja\]=./' || fail "the action $action has no Name[ja]"
    grep -q -- "^  $option " <<<"$help" || fail "the game's --help does not list $option"
done
echo "metadata: passed"
