#!/usr/bin/env bash
# The game's sound as a player hears it: the real window under Xvfb playing
# through a PipeWire server of the test's own (its PulseAudio side, a null
# sink at 44.1 kHz; SDL picks its audio driver itself), the sink's monitor
# captured from before the game starts until after it quits. A fresh Save.dat
# (the default volumes); the title's music, the Config screen with one click
# on the music row, back to the title, the tutorial battle with lots of
# firing, then the quit box. The recording of that run, played again with
# osterwyn-replay --audio, gives the sound the mixer made; the capture must
# be that sound: the same samples (correlation, level) over the whole run and
# over the battle, with no gap or repeated block in the battle, a delay from
# the frame that asks for a sound to its first sample at the sink of at most
# 40 ms, the volume click heard at once by the step the render takes, and
# the title's music at -23 to -16 LUFS with no true peak over -1 dBTP.
# Every figure is printed. A stretch of the render played through the same
# server with a deep buffer, at the quantum the game's stream set, shows
# whether the server and the capture by themselves carry sound whole, so
# that a failure can be laid at the right door.
# Skipped (status 77) with the reason only where PipeWire cannot start.
# Usage: sound_server.sh GAME_BINARY REPLAY_BINARY SOUNDCHECK_BINARY DATA_ARCHIVE
set -uo pipefail
smoke_name=sound_server
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/pipewire_session.sh"

begin_sound_test "$@"
require_sound_tools
start_sound_server
capture_command=("$soundcheck" capture)
start_capture "$work/capture.wav"
# The game starts once the monitor's first frames have come (and been stamped).
for _ in $(seq 50); do [ -s "$work/capture.wav.time" ] && break; sleep 0.1; done
[ -s "$work/capture.wav.time" ] || fail "the capture of the sink's monitor did not start"

ln -s "$archive" "$work/data.VUZOdE"
recording="$work/session.osr"
game_errors="$work/game.err"
start_game "$work" "$game" --record "$recording" --stats --language ja
confirm_launcher_windowed
hurry_to_title
wait_for_scene 1 || fail "the logos did not lead to the title"
sleep 4  # the title's music

# The game's stream as the server sees it; the PulseAudio side marks the
# clients that came through it, so it tells which driver SDL took.
pactl list sink-inputs >"$work/streams.txt"
grep -q 'application.name = "Osterwyn"' "$work/streams.txt" ||
    fail "the game has no stream at the sink: $(grep -iv 'ALSA lib' "$game_errors" | tail -2)"
driver=pipewire
grep -q 'client.api = "pipewire-pulse"' "$work/streams.txt" && driver=pulseaudio

# Config (the title's second button); music 2 plays once it has faded in.
point_at 120 576
press_button 1
wait_for_scene 2 || fail "the title's second button did not open Config"
sleep 4
music_cell=2  # musicVolume 50 -> 20
point_at $((240 + 35 * music_cell + 15)) 342
press_button 1
sleep 4
press_button 3  # back to the title
wait_for_scene 1 || fail "a right click did not leave Config"
sleep 1

start_tutorial
[ "$(scene_now)" = 4 ] || fail "the title's first button did not start the tutorial"
play_busily 12
for key in w a s d; do xdotool keyup "$key"; done
quit_through_quit_box
sleep 0.5
stop_capture
grep -iE 'sound|audio|ALSA' "$game_errors" && fail "the game reported trouble with sound under a running server"

# The run's sound as the mixer made it, and the run's moments from its dumps:
# frame, scene, clock (ms), music volume.
mkdir -p "$work/played"
"$replay" --data "$archive" --workdir "$work/played" --play "$recording" --audio "$work/render.wav" --dump-every 3 \
    2>"$work/played.err" |
    sed -n 's/^{"frame":\([0-9]*\),"SceneId":\([0-9]*\),.*"frameStartMs":\([0-9]*\),.*"musicVolume":\([0-9]*\),.*/\1 \2 \3 \4/p' \
        >"$work/timeline.txt" || fail "the playback with --audio failed: $(tail -2 "$work/played.err")"
[ -s "$work/render.wav" ] || fail "the playback wrote no sound: $(tail -2 "$work/played.err")"
seconds_at() { awk "$1 { print \$3 / 1000; exit }" "$work/timeline.txt"; }
title_at="$(seconds_at '$2 == 1')"
config_at="$(seconds_at '$2 == 2')"
click_at="$(seconds_at "\$4 == $((10 * music_cell))")"
battle_at="$(seconds_at '$2 == 4')"
battle_end="$(awk '$2 == 4 { t = $3 } END { print t / 1000 }' "$work/timeline.txt")"
run_end="$(awk '{ t = $3 } END { print t / 1000 }' "$work/timeline.txt")"
for moment in "$title_at" "$config_at" "$click_at" "$battle_at"; do
    [ -n "$moment" ] || fail "the playback does not show the title, Config, the click and the battle"
done

origin="$(sed -n 's/^clock origin: \([0-9.]*\) s monotonic$/\1/p' "$work/game.log")"
first_frame="$(figure "$work/capture.wav.time" first_frame_monotonic)"
[ -n "$origin" ] || fail "--stats did not give the clock origin"
[ -n "$first_frame" ] || fail "the capture has no stamp"
echo "$smoke_name: the game's own account: $(sed -n 's/^sound *//p' "$work/game.log")"
# The capture began before the game's clock did: the lag is that head start
# and the delay, well under a second.
max_lag="$(awk "BEGIN { d = $origin - $first_frame; printf \"%.0f\", (d < 0 ? -d : d) + 2 }")"

# Every figure is printed; what falls short is collected and told at the end.
problems=()
expect() { holds "$1" || problems+=("$2"); }
stretch() { awk "BEGIN { printf \"%.3f\", $1 }"; }

# compare NAME FROM TO: the capture against the render over that stretch of
# the render's time; sets ${NAME}_lag.
compare() {
    "$soundcheck" compare "$work/render.wav" "$work/capture.wav" --from "$2" --to "$3" --max-lag "$max_lag" \
        >"$work/$1.cmp" || fail "soundcheck compare failed over the $1"
    local correlation level lag changes gaps
    correlation="$(figure "$work/$1.cmp" correlation)"
    level="$(figure "$work/$1.cmp" level_difference_db)"
    lag="$(figure "$work/$1.cmp" lag_samples)"
    changes="$(figure "$work/$1.cmp" lag_changes)"
    gaps="$(figure "$work/$1.cmp" silent_gaps)"
    printf -v "${1}_lag" %s "$lag"
    echo "$smoke_name: $1 ($2 s to $3 s): correlation $correlation, level difference $level dB, lag $lag samples," \
        "$changes lag changes, $gaps silent gaps"
    expect "$correlation >= 0.99" "the $1 as heard is not the render (correlation $correlation)"
    expect "$level <= 0.5 && $level >= -0.5" "the $1 is heard $level dB off the render"
    if [ "$1" = battle ]; then
        expect "$changes == 0 && $gaps == 0" "the battle was not heard whole ($changes lag changes, $gaps silent gaps,\
 first $(grep -E '^(lag_change|silent_gap) ' "$work/battle.cmp" | head -2 | tr '\n' ' '))"
    fi
}
compare battle "$(stretch "$battle_at + 2")" "$(stretch "$battle_end - 0.5")"
compare run "$(stretch "$title_at + 1")" "$(stretch "$run_end - 0.5")"
compare click "$click_at" "$(stretch "$click_at + 1")"

asked="$(sed -n 's/.*node.latency = "\([0-9]*\)\/.*/\1/p' "$work/streams.txt" | head -1)"
asked="${asked:-1024}"  # the server's own default when the stream named none
echo "$smoke_name: the game's stream asked for $asked frames of latency"

# The delay: render sample s is the sound of clock (s - 65)/44.1 ms (the
# limiter looks 65 frames ahead), the capture's sample s + lag was heard at
# first_frame + (s + lag) / 44100. The stamp may fall early by up to one
# quantum (the sink takes a quantum at once).
limiter_frames=65
delay() { awk "BEGIN { printf \"%.4f\", $first_frame + ($1 + $limiter_frames) / 44100 - $origin }"; }
latency="$(delay "$battle_lag")"
echo "$smoke_name: delay from the frame to the sink $latency s in the battle," \
    "$(delay "$run_lag") s over the run, $(delay "$click_lag") s at the click"
expect "$latency <= 0.040" "sounds reach the sink $latency s after their frame, more than 0.040 s"
expect "$latency >= -$(quantum_for "$asked") / 44100" \
    "the sink heard sounds $latency s before their place on the game's clock (the device ran ahead)"

# measure FILE NAME FROM TO: the loudness figures of that stretch of FILE.
measure() {
    "$soundcheck" loudness "$1" --from "$3" --to "$4" >"$work/$2.loud" || fail "soundcheck loudness failed on $2"
    figure "$work/$2.loud" integrated_lufs
}

# The music volume click: the capture's music falls by the step the render's
# does, over the same stretches a moment either side.
step() {
    local shift="$3" before after
    before="$(measure "$1" "$2-before" "$(stretch "$click_at - 3 + $shift")" "$(stretch "$click_at - 0.2 + $shift")")"
    after="$(measure "$1" "$2-after" "$(stretch "$click_at + 0.2 + $shift")" "$(stretch "$click_at + 3 + $shift")")"
    echo "$before $after $(stretch "$after - $before")"
}
read -r render_before render_after render_step <<<"$(step "$work/render.wav" render 0)"
read -r heard_before heard_after heard_step <<<"$(step "$work/capture.wav" heard "$click_lag / 44100")"
echo "$smoke_name: music 50 -> $((10 * music_cell)): render $render_before -> $render_after LUFS ($render_step dB)," \
    "heard $heard_before -> $heard_after LUFS ($heard_step dB)"
expect "$render_step <= -3" "the music did not fall in the render ($render_step dB)"
expect "$heard_step - $render_step <= 0.5 && $render_step - $heard_step <= 0.5" \
    "the music fell $heard_step dB as heard, $render_step dB in the render"

# How loud the title's music and the battle are as heard: the title at a
# normal loudness for the defaults, neither with a peak over -1 dBTP.
for part in title:"$title_at + 1":"$config_at":"$run_lag" battle:"$battle_at + 2":"$battle_end":"$battle_lag"; do
    IFS=: read -r name from to lag <<<"$part"
    loudness="$(measure "$work/capture.wav" "$name" "$(stretch "$from + $lag / 44100")" "$(stretch "$to + $lag / 44100")")"
    peak="$(figure "$work/$name.loud" true_peak_dbtp)"
    echo "$smoke_name: the $name as heard: $loudness LUFS, true peak $peak dBTP," \
        "RMS $(figure "$work/$name.loud" rms_dbfs) dBFS"
    expect "$peak <= -1" "the $name peaks at $peak dBTP as heard"
done
expect "$(figure "$work/title.loud" integrated_lufs) >= -23 && $(figure "$work/title.loud" integrated_lufs) <= -16" \
    "the title's music is heard at $(figure "$work/title.loud" integrated_lufs) LUFS, not -23 to -16"

# The server and the capture alone, at the quantum the game's stream set:
# whether what went missing above was the game's.
check_chain "$work/render.wav" "${battle_at%.*}" 8 "$asked" || problems+=("$chain_problem")

[ "${#problems[@]}" -eq 0 ] || fail "$(printf '%s; ' "${problems[@]}")"
echo "$smoke_name: passed (SDL's $driver driver)"
