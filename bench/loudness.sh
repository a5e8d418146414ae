#!/usr/bin/env bash
# The game's loudness as a player hears it, from `osterwyn-replay --audio`
# renders measured with ffmpeg's EBU R 128 meter (integrated loudness in LUFS
# and true peak in dBTP): the golden recordings and the title's first 30 s at
# the volumes of a fresh Save.dat (music 50, effects 50, master 125), then
# the golden scripts and the title again at the highest volumes (100, 100,
# 250), and the tutorial's battle with its music alone and its effects alone
# at the defaults (the mix's balance). Each replay binary given is measured in
# turn, so that two builds compare in one run.
# Usage: loudness.sh DATA_ARCHIVE REPLAY_BINARY...
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
data="$(realpath "$1")"
shift
command -v ffmpeg >/dev/null || { echo "loudness.sh needs ffmpeg (apt-get install ffmpeg)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A Save.dat as a fresh game writes it, with the given music, effects and
# master volumes: 158 bytes, little-endian, in the settings' order.
save_dat() {
    local music="$1" effects="$2" master="$3"
    int32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))\\x00\\x00"; }
    {
        for _ in $(seq 42); do printf '\x01'; done          # missions, chapters, log
        for _ in $(seq 6); do int32 0; done                 # best scores
        for _ in $(seq 6); do int32 5; done                 # best ranks (none)
        for _ in $(seq 6); do int32 0; done                 # best levels
        for _ in $(seq 10); do printf '\x01'; done          # unlocks
        int32 0; int32 0                                    # shots, kills
        printf '\x01\x00\x00\x80\x3f'                       # final chapter locked, sensitivity 1.0
        int32 "$music"; int32 "$effects"; int32 "$master"
        printf '\x01'; int32 0; int32 16                    # screen noise, windowed, colour depth
    }
}

measure() {  # LABEL WAV
    local summary
    summary="$(ffmpeg -hide_banner -nostats -i "$2" -af ebur128=peak=true -f null - 2>&1 | sed -n '/Summary/,$p')"
    printf '%-44s %s LUFS  %s dBTP\n' "$1" "$(awk '/I:/ {print $2}' <<<"$summary")" \
        "$(awk '/Peak:/ {print $2}' <<<"$summary")"
}

render() {  # REPLAY LABEL SAVE(music effects master | none) OPTIONS...
    local replay="$1" label="$2" volumes="$3"
    shift 3
    local folder="$work/run"
    rm -rf "$folder" && mkdir -p "$folder"
    [ "$volumes" = none ] || save_dat $volumes >"$folder/Save.dat"
    "$replay" --data "$data" --workdir "$folder" --language ja --audio "$work/track.wav" "$@" >/dev/null
    measure "$label" "$work/track.wav"
}

fixtures="$root/tests/fixtures"
for replay in "$@"; do
    replay="$(realpath "$replay")"
    echo "== $replay"
    render "$replay" "golden tutorial, defaults" none --play "$fixtures/golden_tutorial.osr"
    render "$replay" "golden story, defaults" none --play "$fixtures/golden_story.osr"
    render "$replay" "title 30 s, defaults" "50 50 125" --start title --frames 1800
    render "$replay" "tutorial music alone (effects 0), defaults" "50 0 125" --start tutorial --frames 5430 \
        --script "$fixtures/golden_tutorial.script"
    render "$replay" "tutorial effects alone (music 0), defaults" "0 50 125" --start tutorial --frames 5430 \
        --script "$fixtures/golden_tutorial.script"
    render "$replay" "golden tutorial script, highest volumes" "100 100 250" --start tutorial --frames 5430 \
        --script "$fixtures/golden_tutorial.script"
    render "$replay" "golden story script, highest volumes" "100 100 250" --start missions --frames 2460 \
        --script "$fixtures/golden_story.script"
    render "$replay" "title 30 s, highest volumes" "100 100 250" --start title --frames 1800
done
