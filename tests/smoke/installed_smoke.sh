#!/usr/bin/env bash
# The installed game as a player starts it: from a folder that has nothing to
# do with the game and with a data home that does not exist yet. It must find
# its installed archive, reach the title, quit through the quit box and leave
# its Save.dat in that home, made private, and nothing in the working folder.
# Given a desktop entry and one of its actions, the game is started with that
# action's command, found on a player's PATH as the desktop's menu finds it,
# and must reach the screen the action leads to: the window's picture must
# equal, pixel for pixel, osterwyn-replay's picture of that screen.
# Usage: installed_smoke.sh INSTALLED_BINARY [SCREENSHOT.png]
#        installed_smoke.sh --action ACTION DESKTOP_ENTRY REPLAY_BINARY [SCREENSHOT.png]
set -uo pipefail
smoke_name=installed_smoke
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

# A player's session searches the games folders too; root's PATH does not.
player_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
park_x=900 park_y=140  # away from every button and tile

# action_command ENTRY ACTION: the words of the action's Exec line.
action_command() {
    local exec
    exec="$(awk -v section="[Desktop Action $2]" '/^\[/ {inside = $0 == section} inside && sub(/^Exec=/, "")' "$1")"
    [ -n "$exec" ] || fail "$1 has no action $2"
    # Plain words only: no field codes, quoting or escapes to interpret.
    [[ "$exec" != *[%\"\'\\]* ]] || fail "the action $2 runs '$exec', which this test cannot split"
    echo "$exec"
}

# replay_start ACTION: the replay's start for the screen the action leads to.
replay_start() {
    case "$1" in
        free-battle) echo setup ;;
        story) echo missions ;;
        records) echo records ;;
        *) fail "no screen known for the action $1" ;;
    esac
}

# expect_screen_of ACTION REPLAY ARCHIVE: the window shows what the replay
# shows on that action's screen, with the pointer parked at the same place.
expect_screen_of() {
    printf '1 mouse %s %s\n' "$park_x" "$park_y" >"$work/park.script"
    "$2" --start "$(replay_start "$1")" --frames 120 --script "$work/park.script" --data "$3" --workdir "$work" \
        --language ja --screenshot "120:$work/replay.png" >/dev/null || fail "osterwyn-replay did not run"
    point_at "$park_x" "$park_y"
    sleep 1
    alive
    import -window "$gamewin" "$work/window.png" 2>/dev/null || fail "the window could not be captured"
    local differing
    differing="$(compare -metric AE "$work/window.png" "$work/replay.png" -alpha off null: 2>&1)"
    if [ "$differing" != 0 ]; then
        cp "$work/window.png" "$work/replay.png" "$(dirname "$replay")/" 2>/dev/null
        fail "the action $1 did not reach its screen: the window differs from the replay in $differing pixels" \
             "(window.png and replay.png kept beside the replay)"
    fi
}

action=""
if [ "${1:-}" = --action ]; then
    action="$2"
    entry="$(realpath "$3")"
    replay="$(realpath "$4")"
    screenshot="${5:-}"
    read -ra command <<<"$(action_command "$entry" "$action")"
    game="$(PATH="$player_path" command -v "${command[0]}")" || fail "${command[0]} is not on a player's PATH"
    command=(env PATH="$player_path" "${command[@]}" --language ja)
else
    game="$(realpath "$1")"
    screenshot="${2:-}"
    command=("$game" --language ja)
fi

require_x_tools
[ -x "$game" ] || fail "no installed game at $game"
if [ -n "$action" ] && ! command -v compare >/dev/null; then
    echo "installed_smoke: skipped (ImageMagick is not installed)"
    exit 0
fi

start_x
mkdir "$work/elsewhere"
export XDG_DATA_HOME="$work/data-home"
start_game "$work/elsewhere" "${command[@]}"
confirm_launcher_windowed
hurry_to_title
if [ -n "$action" ]; then
    expect_screen_of "$action" "$replay" "$(dirname "$game")/../share/games/osterwyn/data.VUZOdE"
fi
if [ -n "$screenshot" ] && command -v import >/dev/null; then
    import -window root "$screenshot" 2>/dev/null || fail "the screenshot could not be taken"
fi

# The quit box answers only past the logos.
quit_through_quit_box
expect_save_dat "$XDG_DATA_HOME/osterwyn/Save.dat"
mode="$(stat -c %a "$XDG_DATA_HOME/osterwyn")"
[ "$mode" = 700 ] || fail "the data home was made with mode $mode, not 700"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game left files in its working folder: $(ls -A "$work/elsewhere")"
echo "installed_smoke: passed${action:+ (through the desktop action $action: ${command[*]:2})}"
