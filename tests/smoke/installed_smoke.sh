#!/usr/bin/env bash
# The installed game as a player starts it: from a folder that has nothing to
# do with the game and with a data home that does not exist yet. It must find
# its installed archive, reach the title, quit through the quit box and leave
# its Save.dat in that home, made private, and nothing in the working folder.
# Usage: installed_smoke.sh INSTALLED_BINARY [SCREENSHOT.png]
set -uo pipefail
smoke_name=installed_smoke
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

game="$(realpath "$1")"
screenshot="${2:-}"

require_x_tools
[ -x "$game" ] || fail "no installed game at $game"

start_x
mkdir "$work/elsewhere"
export XDG_DATA_HOME="$work/data-home"
start_game "$work/elsewhere" "$game"
confirm_launcher_windowed
hurry_to_title
if [ -n "$screenshot" ] && command -v import >/dev/null; then
    import -window root "$screenshot" 2>/dev/null || fail "the screenshot could not be taken"
fi

# The quit box answers only past the logos, on the title.
quit_through_quit_box
expect_save_dat "$XDG_DATA_HOME/osterwyn/Save.dat"
mode="$(stat -c %a "$XDG_DATA_HOME/osterwyn")"
[ "$mode" = 700 ] || fail "the data home was made with mode $mode, not 700"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game left files in its working folder: $(ls -A "$work/elsewhere")"
echo "installed_smoke: passed"
