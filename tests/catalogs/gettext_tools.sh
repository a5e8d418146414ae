#!/usr/bin/env bash
# The catalogs as gettext's own tools see them: msgfmt --check passes every
# PO file, and every text the game's code hands to PlayerWords, PromptWords
# or Translatable is in the template po/osterwyn.pot.
# Usage: gettext_tools.sh SOURCE_DIR
set -euo pipefail
root="$(realpath "$1")"
for tool in msgfmt msgcmp xgettext; do
    if ! command -v "$tool" >/dev/null; then
        echo "gettext_tools: skipped ($tool is not installed: the package gettext)"
        exit 77
    fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

status=0
for po in "$root"/po/*.po; do
    msgfmt --check --output-file=/dev/null "$po" || { echo "gettext_tools: msgfmt --check fails on ${po#"$root"/}"; status=1; }
done

cd "$root"
mapfile -t sources < <(grep -rlE '\b(Translatable|PlayerWords|PromptWords)\(' src --include='*.cpp' --include='*.h')
xgettext --from-code=UTF-8 --language=C++ -k -kTranslatable -kPlayerWords -kPromptWords \
    --output="$work/code.pot" "${sources[@]}"
msgcmp --use-untranslated po/osterwyn.pot "$work/code.pot" 2>"$work/msgcmp.txt" ||
    { grep -v 'this message is not used' "$work/msgcmp.txt"; echo "gettext_tools: the code's texts above are not in po/osterwyn.pot"; status=1; }
[ "$status" -eq 0 ] && echo "gettext_tools: ${#sources[@]} sources, every PO file checked"
exit "$status"
