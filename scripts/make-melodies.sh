#!/usr/bin/env bash
# Makes the program's own default melodies in resources/melodies/: three short chimes at a
# comfortable level, one each of WAV, MP3 and MIDI, so that a fresh installation sounds at once
# and every kind of player path is heard. Needs sox with its MP3 format and bc (packages sox, libsox-fmt-mp3, bc).
# The files are kept in the repository; run this only to change them.
set -euo pipefail

out="$(cd "$(dirname "$0")/.." && pwd)/resources/melodies"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One soft bell note: a sine with its octave, quick attack, long fade.
note() { # name frequency seconds
    sox -q -n -r 22050 -c 1 -b 16 "$work/$1.wav" synth "$3" sine "$2" sine "$(echo "$2 * 2" | bc -l)" \
        remix 1,2 fade q 0.01 "$3" "$(echo "$3 * 0.9" | bc -l)" gain -n -12
}

# "Колокольчики": E5 C5 G5 C6, each a little longer than the last.
note e5 659.25 0.45
note c5 523.25 0.45
note g5 783.99 0.55
note c6 1046.50 1.2
sox -q "$work/e5.wav" "$work/c5.wav" "$work/g5.wav" "$work/c6.wav" "$out/Колокольчики.wav"

# "Утро": a rising triad and its answer, rounder triangle tones.
tone() { # name frequency seconds
    sox -q -n -r 22050 -c 1 -b 16 "$work/$1.wav" synth "$3" triangle "$2" fade q 0.02 "$3" "$(echo "$3 * 0.7" | bc -l)" \
        gain -n -14
}
tone m1 392.00 0.35
tone m2 493.88 0.35
tone m3 587.33 0.35
tone m4 783.99 0.8
tone m5 587.33 0.35
tone m6 783.99 1.2
sox -q "$work"/m{1,2,3,4,5,6}.wav -C 48 "$out/Утро.mp3"

# "Капель": a music box phrase as a standard MIDI file, written byte by byte.
midi="$work/drops.mid"
events=""
add() { events+="$1"; }
add '\x00\xc0\x0a'                           # music box on channel 1
for n in 76 79 84 79 81 84 88; do            # E5 G5 C6 G5 A5 C6 E6
    printf -v key '\\x%02x' "$n"
    add "\\x00\\x90${key}\\x64"               # note on, velocity 100
    add "\\x81\\x40\\x80${key}\\x40"          # after 192 ticks, note off
done
add '\x86\x00\xff\x2f\x00'                    # let the last note ring, end of track
printf "$events" > "$work/track"
length=$(stat -c %s "$work/track")
{
    printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\x80'   # format 0, one track, 384 ticks a beat
    printf 'MTrk'
    for shift in 24 16 8 0; do
        printf "\\$(printf '%03o' $((length >> shift & 255)))"
    done
    cat "$work/track"
} > "$midi"
cp "$midi" "$out/Капель.mid"

ls -l "$out"
