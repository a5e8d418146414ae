#!/usr/bin/env bash
# The C and C++ files changed since the whole tree was last formatted must
# match .clang-format. In a git checkout the changed files are those of the
# commits after the one that last changed .clang-format (when it changes, the
# whole tree is formatted in the same commit) and those changed in the working
# tree; outside git, or where no commit changed .clang-format, every
# file is checked.
# Usage: format_check.sh SOURCE_DIR
set -uo pipefail
root="$1"
cd "$root" || exit 1
if ! command -v clang-format >/dev/null; then
    echo "format_check: clang-format is not installed" >&2
    exit 77
fi

is_source() { grep -E '\.(c|cpp|h)$' | grep -E '^(src|tests|bench|tools|fuzz)/'; }

formatted=""
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Empty when no commit of the history changed it: then every file is checked.
    formatted=$(git log -1 --format=%H -- .clang-format 2>/dev/null)
fi
if [ -n "$formatted" ]; then
    mapfile -t files < <({ git diff --name-only --diff-filter=d "$formatted" --
                           git ls-files --others --exclude-standard; } | is_source | sort -u)
else
    mapfile -t files < <(find src tests bench tools fuzz -type f | is_source | sort)
fi

status=0
for file in "${files[@]}"; do
    [ -f "$file" ] || continue
    if ! clang-format --dry-run --Werror "$file" 2>/dev/null; then
        echo "format_check: $file does not match .clang-format (clang-format -i $file)" >&2
        status=1
    fi
done
echo "format_check: ${#files[@]} changed files checked"
exit "$status"
