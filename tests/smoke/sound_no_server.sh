#!/usr/bin/env bash
# The game with no sound server to play through (SDL picks its audio driver
# itself). First with none at all: the game starts, reaches the title, says
# one line on standard error and quits at once through the quit box. Then
# with a PipeWire server of the test's own that goes away while the title
# plays: the game plays on (its frames keep coming) with at most one line,
# picks the server up again when it comes back (the sink hears the title's
# music again; one more line may say so) and quits at once. The second half is skipped (status 77) with
# the reason where PipeWire cannot start.
# Usage: sound_no_server.sh GAME_BINARY REPLAY_BINARY SOUNDCHECK_BINARY DATA_ARCHIVE
set -uo pipefail
smoke_name=sound_no_server
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/pipewire_session.sh"

begin_sound_test "$@"

# run_to_title NAME: the game started afresh in $work/NAME (its own Save.dat,
# recording and standard error), through the launcher and the logos.
run_to_title() {
    mkdir -p "$work/$1"
    ln -s "$archive" "$work/$1/data.VUZOdE"
    recording="$work/$1/session.osr"
    game_errors="$work/$1/errors.txt"
    : >"$work/game.log"
    start_game "$work/$1" "$game" --record "$recording" --stats --language ja
    confirm_launcher_windowed
    hurry_to_title
    wait_for_scene 1 || fail "$1: the logos did not lead to the title"
}

# said_at_most WHEN MOST [LEAST]: what the game has said on standard error by
# now, shown; MOST lines at the most (LEAST at the least).
said_at_most() {
    local lines
    lines="$(wc -l <"$game_errors")"
    echo "$smoke_name: $1: $lines line(s) on standard error: $(head -c 400 "$game_errors" | tr '\n' '|')"
    [ "$lines" -le "$2" ] && [ "$lines" -ge "${3:-0}" ] ||
        fail "$1: the game has said $lines lines on standard error, not ${3:-0} to $2"
}

# Nothing to find: the runtime folder is empty and the PulseAudio address
# names a socket nobody listens on.
mkdir -m 700 "$work/nothing"
unset PIPEWIRE_REMOTE SDL_AUDIODRIVER
export XDG_RUNTIME_DIR="$work/nothing" PIPEWIRE_RUNTIME_DIR="$work/nothing"
export PULSE_SERVER="unix:$work/nothing/pulse/native"
run_to_title no-server
quit_through_quit_box
said_at_most "no server" 1 1
grep -qiE 'sound|audio' "$game_errors" || fail "no server: the game's line does not say the sound is off"

# A server that goes away while the title's music plays, and comes back.
require_sound_tools
start_sound_server
run_to_title server-gone
pactl list sink-inputs | grep -q 'application.name = "Osterwyn"' || fail "server gone: the game had no stream at the sink"
kill_sound_server
frame_now() { probe | sed -n 's/^{"frame":\([0-9]*\),.*/\1/p'; }
before="$(frame_now)"
sleep 3
alive
after="$(frame_now)"
echo "$smoke_name: server gone: frames $before -> $after in the 3 s after the server went away"
[ "$after" -gt "$((before + 60))" ] || fail "server gone: the game stopped making frames when the server went away ($before -> $after)"
[ "$(scene_now)" = 1 ] || fail "server gone: the game left the title"
said_at_most "server gone" 1

start_sound_server
heard=""
for _ in $(seq 10); do
    pactl list sink-inputs | grep -q 'application.name = "Osterwyn"' && heard=yes && break
    sleep 1
done
[ -n "$heard" ] || fail "server back: the game did not come back to the server within 10 s"
capture_command=("$soundcheck" capture)
start_capture "$work/again.wav"
sleep 3
stop_capture
"$soundcheck" loudness "$work/again.wav" >"$work/again.loud"
level="$(figure "$work/again.loud" rms_dbfs)"
echo "$smoke_name: server back: the sink hears the title again at $level dBFS RMS"
holds "$level > -60" || fail "server back: the sink hears nothing from the game after the server came back ($level dBFS)"
quit_through_quit_box
said_at_most "server back" 2  # and perhaps that it is back
echo "$smoke_name: passed"
