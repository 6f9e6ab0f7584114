#!/usr/bin/env python3
"""Writes the showroom's background music, PIANO_THEME_1, as a Standard MIDI File.

A gentle waltz for solo piano in C major, 3/4 at 90 beats per minute: 16 bars of exactly 2.000 s, so
the loop is 32.000 s long and a whole number of samples at any common rate (render_music.sh relies on
that to fold the reverb tail back onto the start). The left hand plays broken chords under a held
pedal; the right hand carries the tune. Velocities stay soft (melody 52-72, accompaniment 30-44).

Python 3 standard library only. Usage:
    python3 make_theme.py [output.mid]      (default: music/PIANO_THEME_1.mid beside this script)
"""

import os
import struct
import sys

TICKS_PER_BEAT = 480
BEATS_PER_BAR = 3
BPM = 90
BAR_TICKS = TICKS_PER_BEAT * BEATS_PER_BAR

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def Pitch(name):
    """'C4' -> 60, 'F#5' -> 78, 'Bb3' -> 58."""
    step = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


# The tune, bar by bar: (note or None for a rest, length in beats). Each bar sums to 3 beats.
MELODY = [
    # A: the question
    [("E5", 1), ("G5", 1), ("C6", 1)],
    [("B5", 1.5), ("A5", 0.5), ("E5", 1)],
    [("A5", 1), ("G5", 1), ("F5", 1)],
    [("E5", 2), ("D5", 1)],
    [("E5", 1), ("G5", 1), ("C6", 1)],
    [("E6", 1.5), ("D6", 0.5), ("C6", 1)],
    [("D6", 1), ("B5", 1), ("G5", 1)],
    [("C6", 2), (None, 1)],
    # B: the answer, climbing and settling home
    [("A5", 1), ("C6", 1), ("F6", 1)],
    [("D6", 1.5), ("C6", 0.5), ("B5", 1)],
    [("G5", 1), ("B5", 1), ("E6", 1)],
    [("C6", 1.5), ("B5", 0.5), ("A5", 1)],
    [("F5", 1), ("A5", 1), ("D6", 1)],
    [("C6", 1), ("A5", 1), ("F5", 1)],
    [("D5", 1), ("G5", 1), ("B5", 1)],
    [("C5", 2), (None, 1)],
]

# Left hand, one chord per bar: (root, fifth, tenth) played as six quavers root-5-10-5-10-5.
CHORDS = [
    ("C3", "G3", "E4"), ("A2", "E3", "C4"), ("F2", "C3", "A3"), ("G2", "D3", "B3"),
    ("C3", "G3", "E4"), ("A2", "E3", "C4"), ("G2", "D3", "B3"), ("C3", "G3", "E4"),
    ("F2", "C3", "A3"), ("G2", "D3", "B3"), ("E2", "B2", "G3"), ("A2", "E3", "C4"),
    ("D3", "A3", "F4"), ("F2", "C3", "A3"), ("G2", "D3", "B3"), ("C3", "G3", "E4"),
]

# Gentle shape over each eight-bar phrase: a little louder towards its middle.
PHRASE_SWELL = [0, 2, 4, 6, 6, 4, 2, 0]


def VarLen(value):
    """MIDI variable-length quantity."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def BuildEvents():
    """Absolute-tick events: (tick, order, bytes). order breaks ties (note-offs before note-ons)."""
    events = []

    def Note(tick, length, pitch, velocity, channel=0):
        events.append((tick, 1, bytes([0x90 | channel, pitch, velocity])))
        events.append((tick + length, 0, bytes([0x80 | channel, pitch, 0])))

    assert len(MELODY) == len(CHORDS), "one chord per melody bar"
    for bar, (tune, chord) in enumerate(zip(MELODY, CHORDS)):
        start = bar * BAR_TICKS
        assert abs(sum(beats for _, beats in tune) - BEATS_PER_BAR) < 1e-9, f"bar {bar + 1} length"
        swell = PHRASE_SWELL[bar % 8]

        tick = start
        for index, (name, beats) in enumerate(tune):
            length = int(beats * TICKS_PER_BEAT)
            if name is not None:
                accent = 6 if index == 0 else 0          # lean on the downbeat
                # Slightly detached so repeated notes speak; the pedal keeps it legato.
                Note(tick, length - 24, Pitch(name), 54 + swell + accent)
            tick += length

        root, fifth, tenth = (Pitch(n) for n in chord)
        pattern = [root, fifth, tenth, fifth, tenth, fifth]
        quaver = TICKS_PER_BEAT // 2
        for step, pitch in enumerate(pattern):
            velocity = (40 if step == 0 else 31) + swell // 2
            Note(start + step * quaver, quaver * (6 - step) - 12, pitch, velocity)

        # Sustain pedal: down just after the downbeat, up just before the next bar (a clean change).
        events.append((start + 10, 2, bytes([0xB0, 64, 100])))
        events.append((start + BAR_TICKS - 20, 2, bytes([0xB0, 64, 0])))

    return events


def BuildTrack():
    header = [
        (0, -3, b"\xFF\x03" + VarLen(len(b"Piano Theme 1")) + b"Piano Theme 1"),
        (0, -3, b"\xFF\x51\x03" + struct.pack(">I", 60_000_000 // BPM)[1:]),   # tempo, us per beat
        (0, -3, b"\xFF\x58\x04" + bytes([BEATS_PER_BAR, 2, 24, 8])),           # 3/4
        (0, -3, b"\xFF\x59\x02\x00\x00"),                                      # C major
        (0, -2, bytes([0xC0, 0])),                                             # acoustic grand piano
        (0, -2, bytes([0xB0, 7, 100])),                                        # channel volume
        (0, -2, bytes([0xB0, 10, 64])),                                        # pan centre
        (0, -2, bytes([0xB0, 91, 40])),                                        # reverb send
        (0, -2, bytes([0xB0, 93, 0])),                                         # no chorus
    ]
    events = sorted(header + BuildEvents(), key=lambda e: (e[0], e[1]))
    end_tick = len(MELODY) * BAR_TICKS

    data = bytearray()
    last = 0
    for tick, _, payload in events:
        assert tick <= end_tick, "no event may fall after the loop end"
        data += VarLen(tick - last) + payload
        last = tick
    data += VarLen(end_tick - last) + b"\xFF\x2F\x00"                          # end of track at the loop end
    return bytes(data)


def BuildFile():
    track = BuildTrack()
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_BEAT)
            + b"MTrk" + struct.pack(">I", len(track)) + track)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "music", "PIANO_THEME_1.mid")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "wb") as handle:
        handle.write(BuildFile())
    seconds = len(MELODY) * BEATS_PER_BAR * 60 / BPM
    print(f"wrote {out}: {len(MELODY)} bars, {seconds:.3f} s")


if __name__ == "__main__":
    main()
