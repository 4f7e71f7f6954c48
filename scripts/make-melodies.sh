#!/usr/bin/env bash
# Makes the program's own default melodies in resources/melodies/: three tunes of 14 to 18 s, one
# each of WAV, MP3 and MIDI, so that a fresh installation sounds at once and every kind of player
# path is heard. compose-melodies.py writes them note by note; this script brings each to -16 LUFS
# as the program plays it: decoded by GStreamer to stereo, the MIDI file through the FluidSynth
# plugin with the timgm6mb sound font. tests/melodies/tst_defaultmelodies.cpp measures them the
# same way. Needs python3, ffmpeg and gst-launch-1.0 with the plugins of install-deps.sh.
# The files are kept in the repository; run this only to change them.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../resources/melodies"
target=-16
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The integrated loudness, in LUFS, of a file as the program plays it.
loudness() {
    gst-launch-1.0 -q filesrc location="$1" ! decodebin ! audioconvert ! audioresample \
        ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! wavenc ! filesink location="$work/heard.wav"
    ffmpeg -hide_banner -nostats -i "$work/heard.wav" -af ebur128 -f null - 2>&1 | awk '/^ +I:/ { print $2 }'
}

# The gain in dB that brings a measured loudness to the target.
gain_to_target() { awk -v measured="$1" -v target="$target" 'BEGIN { printf "%.2f", target - measured }'; }

# True when the measured loudness is within 0.1 LU of the target.
on_target() { awk -v measured="$1" -v target="$target" 'BEGIN { exit !(measured - target <= 0.1 && target - measured <= 0.1) }'; }

# encode GAIN SOURCE TARGET [encoder options...]: the source, louder by GAIN dB, with no tags.
encode() {
    local gain="$1" source="$2" target_file="$3"
    shift 3
    ffmpeg -hide_banner -loglevel error -y -i "$source" -af "volume=${gain}dB" -fflags +bitexact \
        -map_metadata -1 "$@" "$target_file"
}

# level SOURCE TARGET [encoder options...]: encodes until the result is on target; a lossy encoder
# moves the loudness a little, so the measurement of the result decides.
level() {
    local source="$1" target_file="$2" gain=0 measured
    shift 2
    encode "$gain" "$source" "$target_file" "$@"
    for _ in 1 2 3; do
        measured="$(loudness "$target_file")"
        on_target "$measured" && return 0
        gain="$(awk -v gain="$gain" -v more="$(gain_to_target "$measured")" 'BEGIN { printf "%.2f", gain + more }')"
        encode "$gain" "$source" "$target_file" "$@"
    done
    measured="$(loudness "$target_file")"
    on_target "$measured" || { echo "$target_file stays at $measured LUFS" >&2; exit 1; }
}

python3 "$here/compose-melodies.py" bells "$work/bells.wav"
level "$work/bells.wav" "$out/Колокольчики.wav" -c:a pcm_s16le

python3 "$here/compose-melodies.py" morning "$work/morning.wav"
level "$work/morning.wav" "$out/Утро.mp3" -c:a libmp3lame -b:a 160k -id3v2_version 0

# The MIDI file's loudness is its channels' volume: the quietest volume not below the target, found
# by halving, each step heard through the sound font.
low=1 high=127
while [ "$low" -lt "$high" ]; do
    middle=$(((low + high) / 2))
    python3 "$here/compose-melodies.py" drops "$work/drops.mid" "$middle"
    if awk -v measured="$(loudness "$work/drops.mid")" -v target="$target" 'BEGIN { exit !(measured < target) }'; then
        low=$((middle + 1))
    else
        high=$middle
    fi
done
python3 "$here/compose-melodies.py" drops "$out/Капель.mid" "$low"
measured="$(loudness "$out/Капель.mid")"
awk -v measured="$measured" -v target="$target" 'BEGIN { exit !(measured - target <= 0.5 && target - measured <= 0.5) }' ||
    { echo "Капель.mid reaches only $measured LUFS at volume $low" >&2; exit 1; }

for file in "$out"/*; do
    echo "$(basename "$file"): $(loudness "$file") LUFS"
done
