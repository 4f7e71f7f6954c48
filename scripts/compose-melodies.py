#!/usr/bin/env python3
"""Composes the program's own default melodies; scripts/make-melodies.sh runs it and brings them
to one loudness.

    compose-melodies.py bells OUT.wav        "Колокольчики": struck bells, mono
    compose-melodies.py morning OUT.wav      "Утро": a flute-like tune over a harp, stereo
    compose-melodies.py drops OUT.mid VOLUME "Капель": celesta drops over a warm pad, General MIDI,
                                             every channel at the given volume (0 to 127)

Each is a tune of eight bars, 14 to 18 seconds with its last notes ringing out, written note by
note here; nothing is sampled. The audio comes out with its peak at -6 dBFS; the MIDI's volume
is what make-melodies.sh tunes until the sound font gives the loudness wanted.
"""

import array
import math
import random
import struct
import sys
import wave

RATE = 44100
NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi_number(name):
    """"C5", "F#4", "Bb3" as a MIDI note number (C4 is 60)."""
    step = NOTE_STEPS[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        step, rest = step + 1, rest[1:]
    elif rest.startswith("b"):
        step, rest = step - 1, rest[1:]
    return 12 * (int(rest) + 1) + step


def frequency(name):
    return 440.0 * 2 ** ((midi_number(name) - 69) / 12)


def parse(line):
    """A voice written as "E5:1 r:0.5 C5+E5:2 | ...": notes (several joined by "+" sound
    together) or rests with their length in beats; bar lines are only for the reader.
    Returns (start beat, [note names], beats)."""
    events, beat = [], 0.0
    for token in line.split():
        if token == "|":
            continue
        notes, beats = token.split(":")
        if notes != "r":
            events.append((beat, notes.split("+"), float(beats)))
        beat += float(beats)
    return events


def damped_sine(out, start, freq, amplitude, decay_seconds, seconds, attack_seconds, channel=0, channels=1):
    """Adds a sine that fades by e every decay_seconds, after a short rise against a click."""
    if freq >= RATE * 0.45:
        return
    count = min(int(seconds * RATE), len(out) // channels - start)
    omega = 2 * math.pi * freq / RATE
    fade = math.exp(-1.0 / (decay_seconds * RATE))
    rise = max(1, int(attack_seconds * RATE))
    # The damped oscillator y[n] = 2 d cos(w) y[n-1] - d^2 y[n-2] gives the fading sine exactly.
    a1, a2 = 2 * fade * math.cos(omega), fade * fade
    previous, current = 0.0, amplitude * fade * math.sin(omega)
    for n in range(1, count):
        ramp = n / rise if n < rise else 1.0
        out[(start + n) * channels + channel] += current * ramp
        previous, current = current, a1 * current - a2 * previous


def bell(out, start_seconds, note, seconds, level):
    """A struck bell: the prime with its octave and three higher partials, the higher ones
    fading sooner."""
    base = frequency(note)
    start = int(start_seconds * RATE)
    for ratio, amplitude, decay in ((1.0, 1.0, 1.1), (2.0, 0.45, 0.6), (3.0, 0.18, 0.35),
                                    (4.16, 0.10, 0.22), (5.43, 0.05, 0.15)):
        damped_sine(out, start, base * ratio, level * amplitude, decay * seconds, seconds * 1.8, 0.004)


def flute(out, start_seconds, note, seconds, level, pan):
    """A soft flute-like tone: a sine with a little of its second and third harmonics, a gentle
    rise, and a slow vibrato that comes in once the note has settled."""
    base = frequency(note)
    start = int(start_seconds * RATE)
    count = min(int((seconds + 0.15) * RATE), len(out) // 2 - start)
    rise, fall = int(0.05 * RATE), int(0.15 * RATE)
    held = int(seconds * RATE)
    phase = 0.0
    left, right = math.cos(pan * math.pi / 2), math.sin(pan * math.pi / 2)
    for n in range(count):
        t = n / RATE
        depth = 0.004 * min(1.0, max(0.0, (t - 0.2) / 0.3))
        phase += 2 * math.pi * base * (1 + depth * math.sin(2 * math.pi * 5.0 * t)) / RATE
        if n < rise:
            envelope = n / rise
        elif n < held:
            envelope = 1.0 - 0.15 * (n - rise) / max(1, held - rise)
        else:
            envelope = 0.85 * max(0.0, 1 - (n - held) / fall)
        sample = level * envelope * (math.sin(phase) + 0.25 * math.sin(2 * phase) + 0.08 * math.sin(3 * phase))
        out[(start + n) * 2] += sample * left
        out[(start + n) * 2 + 1] += sample * right


def harp(out, start_seconds, note, seconds, level, pan, noise):
    """A plucked string (Karplus-Strong): a burst of soft noise through a delay line one period
    long, averaged on every pass so that the string dulls as it fades."""
    # The average of two neighbours delays the loop by half a sample.
    length = max(2, round(RATE / frequency(note) - 0.5))
    burst = [noise.uniform(-1, 1) for _ in range(length)]
    line = [(burst[i - 1] + 2 * burst[i] + burst[(i + 1) % length]) / 4 for i in range(length)]
    start = int(start_seconds * RATE)
    count = min(int(seconds * RATE), len(out) // 2 - start)
    left, right = math.cos(pan * math.pi / 2), math.sin(pan * math.pi / 2)
    fall = int(0.05 * RATE)
    for n in range(count):
        i = n % length
        sample = line[i]
        line[i] = 0.498 * (sample + line[(i + 1) % length])
        envelope = min(1.0, n / 40) * min(1.0, (count - n) / fall)
        out[(start + n) * 2] += level * envelope * sample * left
        out[(start + n) * 2 + 1] += level * envelope * sample * right


def write_wave(path, samples, channels):
    peak = max(abs(s) for s in samples) or 1.0
    scale = 0.5 * 32767 / peak  # -6 dBFS; make-melodies.sh sets the loudness
    data = array.array("h", (int(round(s * scale)) for s in samples))
    with wave.open(path, "wb") as file:
        file.setnchannels(channels)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(data.tobytes())


def compose_bells(path):
    """"Колокольчики": a bell tune in C major over low bells on the chords, 132 beats a minute."""
    beat = 60 / 132
    tune = ("E5:1 G5:1 C6:1 G5:1 | A5:1 G5:1 E5:2 | F5:1 A5:1 D6:1 A5:1 | G5:4 | "
            "E5:1 G5:1 C6:1 E6:1 | D6:1 C6:1 A5:2 | G5:1 E5:1 F5:1 D5:1 | C5:4")
    chords = ("C4+G4:4 | A3+E4:4 | D4+A4:4 | G3+D4:4 | "
              "C4+G4:4 | F3+C4:4 | G3+D4:4 | C4+G4:4")
    out = array.array("d", bytes(8 * int((32 * beat + 3.0) * RATE)))
    for start, notes, beats in parse(tune):
        for note in notes:
            bell(out, start * beat, note, max(beats * beat, 1.2), 1.0)
    for start, notes, beats in parse(chords):
        for note in notes:
            bell(out, start * beat, note, beats * beat, 0.35)
    write_wave(path, out, 1)


def compose_morning(path):
    """"Утро": a waltzing flute tune in G major over a broken-chord harp, 100 beats a minute."""
    beat = 60 / 100
    tune = ("D5:1 G5:1 B5:1 | A5:2 G5:1 | E5:1 G5:1 C6:1 | B5:3 | "
            "A5:1 B5:1 C6:1 | D6:2 B5:1 | A5:1 F#5:1 A5:1 | G5:3")
    chords = [("G2", "D3", "G3", "B3"), ("D3", "A3", "D4", "F#3"), ("C3", "G3", "C4", "E4"),
              ("G2", "D3", "G3", "B3"), ("A2", "E3", "A3", "C4"), ("G2", "D3", "G3", "B3"),
              ("D3", "A3", "C4", "F#4"), ("G2", "D3", "G3", "B3")]
    out = array.array("d", bytes(8 * 2 * int((24 * beat + 2.5) * RATE)))
    for start, notes, beats in parse(tune):
        for note in notes:
            flute(out, start * beat, note, beats * beat * 0.95, 1.0, 0.5)
    noise = random.Random(7)
    for bar, (root, fifth, octave, third) in enumerate(chords):
        # Six eighths a bar: root, fifth, octave, third, octave, fifth; the last bar rings.
        pattern = (root, fifth, octave, third, octave, fifth) if bar < 7 else (root, fifth, octave, third)
        for step, note in enumerate(pattern):
            ring = 2.5 if bar == 7 else 1.6
            harp(out, (bar * 3 + step / 2) * beat, note, ring, 0.55, 0.3 + 0.4 * (step % 2), noise)
    write_wave(path, out, 2)


def variable_length(value):
    data = [value & 0x7F]
    value >>= 7
    while value:
        data.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(data)


def compose_drops(path, volume):
    """"Капель": drops of a vibraphone and a harp in F major, in thirds, with crystal echoes, over
    a dripping harp and a soft string bed, 120 beats a minute; a format 1 MIDI file with one track
    a voice. The sound font's mallets are quiet: the tune is doubled and the strings carry the
    loudness."""
    ticks = 384
    melody = ("C6:0.5 A5:0.5 F5:0.5 A5:0.5 C6:0.5 r:0.5 D6:0.5 C6:0.5 | A5:1 G5:1 F5:2 | "
              "D6:0.5 C6:0.5 A5:0.5 C6:0.5 D6:0.5 r:0.5 F6:0.5 D6:0.5 | C6:4 | "
              "C6:0.5 A5:0.5 F5:0.5 A5:0.5 C6:0.5 r:0.5 D6:0.5 F6:0.5 | G6:0.5 F6:0.5 D6:0.5 C6:0.5 A5:2 | "
              "G5:0.5 A5:0.5 C6:0.5 A5:0.5 G5:1 A5:0.5 G5:0.5 | F5:4")
    harmony = ("A5:0.5 F5:0.5 C5:0.5 F5:0.5 A5:0.5 r:0.5 Bb5:0.5 A5:0.5 | F5:1 E5:1 C5:2 | "
               "Bb5:0.5 A5:0.5 F5:0.5 A5:0.5 Bb5:0.5 r:0.5 D6:0.5 Bb5:0.5 | E5:4 | "
               "A5:0.5 F5:0.5 C5:0.5 F5:0.5 A5:0.5 r:0.5 Bb5:0.5 D6:0.5 | Bb5:0.5 A5:0.5 Bb5:0.5 A5:0.5 F5:2 | "
               "E5:0.5 F5:0.5 E5:0.5 F5:0.5 E5:1 F5:0.5 E5:0.5 | A4:4")
    echo = ("r:1.5 C7:0.5 r:2 | r:4 | r:1.5 D7:0.5 r:1.5 F7:0.5 | r:2 C7:2 | "
            "r:1.5 C7:0.5 r:1.5 F7:0.5 | G7:0.5 r:3.5 | r:4 | r:2 F6+A6+C7:2")
    strings = ("F3+A3+C4:4 | D3+F3+A3:4 | Bb2+D3+F3:4 | C3+E3+G3:4 | "
               "F3+A3+C4:4 | Bb2+D3+G3:4 | C3+E3+G3+Bb3:4 | F3+A3+C4:4")
    drips = ("F2:0.5 C3:0.5 A3:0.5 C3:0.5 F3:0.5 C3:0.5 A3:0.5 C3:0.5 | "
             "D2:0.5 A2:0.5 F3:0.5 A2:0.5 D3:0.5 A2:0.5 F3:0.5 A2:0.5 | "
             "Bb1:0.5 F2:0.5 D3:0.5 F2:0.5 Bb2:0.5 F2:0.5 D3:0.5 F2:0.5 | "
             "C2:0.5 G2:0.5 E3:0.5 G2:0.5 C3:0.5 G2:0.5 E3:0.5 G2:0.5 | "
             "F2:0.5 C3:0.5 A3:0.5 C3:0.5 F3:0.5 C3:0.5 A3:0.5 C3:0.5 | "
             "Bb1:0.5 F2:0.5 D3:0.5 F2:0.5 G2:0.5 D3:0.5 G3:0.5 D3:0.5 | "
             "C2:0.5 G2:0.5 E3:0.5 G2:0.5 Bb2:0.5 G2:0.5 E3:0.5 G2:0.5 | F2:4")
    # (voice, channel, General MIDI program, velocity, pan, how much of its written length it sounds)
    vibraphone, harp, crystal, string_ensemble = 11, 46, 98, 48
    voices = [(melody, 0, vibraphone, 127, 64, 0.9), (melody, 1, harp, 127, 64, 0.9),
              (harmony, 2, vibraphone, 100, 64, 0.9), (echo, 3, crystal, 127, 90, 0.5),
              (strings, 4, string_ensemble, 72, 40, 1.0), (drips, 5, harp, 100, 64, 1.5)]
    ring_out = 2 * ticks

    def track(voice, channel, program, velocity, pan, sounding):
        events = [(0, bytes([0xB0 | channel, 7, volume])), (0, bytes([0xB0 | channel, 10, pan])),
                  (0, bytes([0xC0 | channel, program]))]
        for start, notes, beats in parse(voice):
            on = int(start * ticks)
            off = on + int(beats * ticks * sounding)
            for note in notes:
                events.append((on, bytes([0x90 | channel, midi_number(note), velocity])))
                events.append((off, bytes([0x80 | channel, midi_number(note), 64])))
        events.sort(key=lambda event: (event[0], event[1][0] & 0xF0 == 0x90))
        data, now = b"", 0
        for time, message in events:
            data += variable_length(time - now) + message
            now = time
        end = 32 * ticks + ring_out
        data += variable_length(end - now) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + data

    tempo = b"\x00\xff\x51\x03" + (500000).to_bytes(3, "big") + b"\x00\xff\x2f\x00"
    tracks = [b"MTrk" + struct.pack(">I", len(tempo)) + tempo]
    tracks += [track(*voice) for voice in voices]
    with open(path, "wb") as file:
        file.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), ticks))
        for data in tracks:
            file.write(data)


def main():
    kind, path = sys.argv[1], sys.argv[2]
    if kind == "bells":
        compose_bells(path)
    elif kind == "morning":
        compose_morning(path)
    elif kind == "drops":
        compose_drops(path, int(sys.argv[3]))
    else:
        sys.exit("unknown melody: " + kind)


if __name__ == "__main__":
    main()
