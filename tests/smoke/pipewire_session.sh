# A PipeWire sound server of the test's own, headless, shared by the sound
# tests. Sourced after x11_session.sh (it keeps its folders in $work).
#
# start_sound_server brings up a private session bus, pipewire, wireplumber
# and pipewire-pulse with their sockets, configuration and state in
# $work/sound, so nothing reaches or comes from any other server on the
# machine, and exports the variables a client needs to find them
# (XDG_RUNTIME_DIR, PIPEWIRE_RUNTIME_DIR, PULSE_SERVER). The one sink is a
# null sink, $sound_sink, at the game's rate (44.1 kHz stereo float), the
# default; the graph runs at that rate too, so nothing is resampled between
# the game and the sink's monitor. The server runs as whoever runs the test
# (PipeWire accepts root), with the real-time priority it takes for itself as
# on a desktop. Where PipeWire cannot start the test is skipped (status 77)
# with the reason.

sound_sink=osterwyn_sink
sound_pids=()

skip() { echo "$smoke_name: skipped ($*)"; exit 77; }

# Every process of the server, newest first; safe to call twice.
stop_sound_server() {
    local pid
    for pid in "${sound_pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${sound_pids[@]}"; do wait "$pid" 2>/dev/null; done
    sound_pids=()
}

# kill_sound_server: the server goes away as if it had crashed, leaving the
# session bus (a desktop keeps that).
kill_sound_server() {
    local keep=() pid
    for pid in "${sound_pids[@]}"; do
        if [ "$pid" = "$sound_bus_pid" ]; then
            keep+=("$pid")
        else
            { kill -KILL "$pid" && wait "$pid"; } 2>/dev/null  # quietly: no job report
        fi
    done
    sound_pids=("${keep[@]}")
    rm -f "$sound_dir/run/pipewire-0" "$sound_dir/run/pipewire-0.lock" "$sound_dir/run/pulse/native"
}

trap 'stop_sound_server; stop_session' EXIT
trap 'exit 143' TERM INT HUP  # a test stopped from outside still cleans up

# figure FILE KEY: the value of a "KEY VALUE" line, as osterwyn-soundcheck
# prints them.
figure() { sed -n "s/^$2 //p" "$1" | head -1; }

# holds EXPRESSION: whether an arithmetic test on such figures holds (awk
# reads "-inf", a meter's silence, as a name, so it is spelt out).
holds() { awk "BEGIN { exit !(${1//inf/1e300}) }"; }

# begin_sound_test GAME_BINARY REPLAY_BINARY SOUNDCHECK_BINARY DATA_ARCHIVE:
# the sound tests' arguments, as $game, $replay, $soundcheck and $archive,
# each there, and the display started.
begin_sound_test() {
    game="$(realpath "$1")"
    replay="$(realpath "$2")"
    soundcheck="$(realpath "$3")"
    archive="$(realpath "$4")"
    local binary
    for binary in "$game" "$replay" "$soundcheck"; do [ -x "$binary" ] || fail "no binary at $binary"; done
    [ -f "$archive" ] || fail "no data archive at $archive"
    require_x_tools
    start_x
}

require_sound_tools() {
    local tool
    for tool in pipewire wireplumber pipewire-pulse pw-metadata dbus-daemon pactl parec pacat; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
}

# sound_server_up SECONDS: whether the PulseAudio side answers by then.
sound_server_up() {
    for _ in $(seq $(($1 * 10))); do
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# start_sound_server: the first call prepares the folders and the bus; later
# calls (after kill_sound_server) start the same server again.
sound_dir=""
sound_bus_pid=""
start_sound_server() {
    if [ -z "$sound_dir" ]; then
        sound_dir="$work/sound"
        mkdir -p "$sound_dir/run" "$sound_dir/config/pipewire/pipewire.conf.d" "$sound_dir/state"
        chmod 700 "$sound_dir/run"
        cat >"$sound_dir/config/pipewire/pipewire.conf.d/osterwyn-test.conf" <<'CONF'
context.properties = {
    default.clock.rate = 44100
    default.clock.allowed-rates = [ 44100 ]
}
CONF
        # The machine's own devices (sound cards, Bluetooth, cameras) stay out
        # of the test's server: its one sink is the null sink.
        mkdir -p "$sound_dir/config/wireplumber/main.lua.d" "$sound_dir/config/wireplumber/bluetooth.lua.d"
        printf '%s.enabled = false\n' alsa_monitor v4l2_monitor libcamera_monitor \
            >"$sound_dir/config/wireplumber/main.lua.d/51-osterwyn-test.lua"
        echo 'bluez_monitor.enabled = false' >"$sound_dir/config/wireplumber/bluetooth.lua.d/51-osterwyn-test.lua"
        export XDG_RUNTIME_DIR="$sound_dir/run" PIPEWIRE_RUNTIME_DIR="$sound_dir/run"
        export PULSE_SERVER="unix:$sound_dir/run/pulse/native"
        unset PIPEWIRE_REMOTE PULSE_SINK PULSE_SOURCE SDL_AUDIODRIVER
        dbus-daemon --session --nofork --address="unix:path=$sound_dir/run/bus" >"$sound_dir/bus.log" 2>&1 &
        sound_bus_pid=$!
        sound_pids=("$sound_bus_pid")
    fi
    # The server's own configuration and remembered state stay in the test's
    # folder too (the clients need neither).
    local server_env=(env "DBUS_SESSION_BUS_ADDRESS=unix:path=$sound_dir/run/bus"
        "XDG_CONFIG_HOME=$sound_dir/config" "XDG_STATE_HOME=$sound_dir/state") part
    for part in pipewire wireplumber pipewire-pulse; do
        "${server_env[@]}" "$part" >>"$sound_dir/$part.log" 2>&1 &
        sound_pids=("$!" "${sound_pids[@]}")
        if [ "$part" = pipewire ]; then
            for _ in $(seq 50); do [ -S "$sound_dir/run/pipewire-0" ] && break; sleep 0.1; done
            [ -S "$sound_dir/run/pipewire-0" ] || skip "PipeWire cannot start here: $(tail -1 "$sound_dir/pipewire.log")"
        fi
    done
    sound_server_up 10 || skip "pipewire-pulse does not answer: $(tail -1 "$sound_dir/pipewire-pulse.log")"
    pactl load-module module-null-sink sink_name="$sound_sink" rate=44100 channels=2 format=float32le \
        sink_properties=device.description=Osterwyn-test >/dev/null || fail "cannot make the null sink"
    # The default is kept in the session manager's metadata, which wireplumber
    # makes once it is up; until then the server answers "Not supported".
    for _ in $(seq 100); do
        pactl set-default-sink "$sound_sink" 2>/dev/null && return 0
        sleep 0.1
    done
    pactl set-default-sink "$sound_sink" || fail "cannot make the null sink the default within 10 s"
}

# start_capture FILE: the sink's monitor, as heard, into FILE until
# stop_capture. With capture_command set (an array: a command that reads raw
# stereo float frames at 44.1 kHz on standard input and is given FILE) the
# frames go through it; else parec writes the WAV itself.
capture_pid=""
capture_writer_pid=""
start_capture() {
    local format=(--format=float32le --rate=44100 --channels=2 --latency-msec=5 -d "$sound_sink.monitor")
    if [ -n "${capture_command+set}" ]; then
        mkfifo "$1.fifo"
        "${capture_command[@]}" "$1" <"$1.fifo" >"$1.txt" &
        capture_writer_pid=$!
        parec --raw "${format[@]}" >"$1.fifo" &
    else
        parec --file-format=wav "${format[@]}" "$1" &
    fi
    capture_pid=$!
    sound_pids=("$capture_pid" "${sound_pids[@]}")
}

# stop_capture: parec stops; the writer, if any, finishes its file at the end
# of its input.
stop_capture() {
    kill "$capture_pid" 2>/dev/null
    wait "$capture_pid" 2>/dev/null
    if [ -n "$capture_writer_pid" ]; then
        wait "$capture_writer_pid" || fail "the capture was not written"
    fi
}

# quantum_for LATENCY: the graph's quantum for a stream asking for LATENCY
# frames, the largest power of two within it.
quantum_for() {
    local quantum=1
    while [ $((quantum * 2)) -le "$1" ]; do quantum=$((quantum * 2)); done
    echo "$quantum"
}

# check_chain RENDER FROM SECONDS LATENCY: whether the server and the capture
# by themselves carry sound whole, so that what a test finds missing is known
# to be the game's: a stretch of RENDER (SECONDS from FROM, whole seconds)
# played with a deep buffer, so that the player cannot run dry, must come
# back the same samples, with the graph at the quantum that a stream asking
# for LATENCY frames gives (the largest power of two within it). Prints its
# figures; on failure says why in $chain_problem. Needs capture_command and
# $soundcheck.
chain_problem=""
check_chain() {
    local data quantum
    quantum="$(quantum_for "$4")"
    pw-metadata -n settings 0 clock.force-quantum "$quantum" >/dev/null
    data="$(grep -obUa -m1 data "$1" | head -1 | cut -d: -f1)"  # the data chunk's tag
    tail -c +$((data + 9 + $2 * 44100 * 8)) "$1" | head -c $(($3 * 44100 * 8)) >"$work/chain.raw"
    start_capture "$work/chain.wav"
    pacat --raw --format=float32le --rate=44100 --channels=2 --latency-msec=200 "$work/chain.raw" ||
        fail "pacat could not play through the server"
    sleep 0.3
    stop_capture
    pw-metadata -n settings 0 clock.force-quantum 0 >/dev/null
    "$soundcheck" compare "$1" "$work/chain.wav" --from $(($2 + 1)) --to $(($2 + $3 - 1)) --max-lag $(($2 + 3)) \
        >"$work/chain.cmp" || fail "soundcheck compare failed on the server's own check"
    local correlation changes gaps
    correlation="$(figure "$work/chain.cmp" correlation)"
    changes="$(figure "$work/chain.cmp" lag_changes)"
    gaps="$(figure "$work/chain.cmp" silent_gaps)"
    echo "$smoke_name: the server alone (quantum $quantum): correlation $correlation," \
        "$changes lag changes, $gaps silent gaps"
    holds "$correlation >= 0.999 && $changes == 0 && $gaps == 0" && return 0
    chain_problem="the server and the capture by themselves did not carry sound whole at that quantum (a busy machine?)"
    return 1
}
