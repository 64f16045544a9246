"""Sound effects and the looping music, synthesised at 22050 Hz, mono, and kept as Ogg Vorbis
(which both the browser and SDL_mixer play) through Debian's oggenc with a fixed stream serial,
so two runs give the same bytes.

The effect files are named by their effect index (sounds/fx/00-click.ogg ...), so a sorted
listing of the folder gives the clips in index order.
"""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 22050
TAU = 2 * math.pi


def note_hz(name):
    """'C5', 'F#4', 'Bb3' -> frequency in Hz (A4 = 440)."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semis = names[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis += 1
        rest = rest[1:]
    elif rest[0] == "b":
        semis -= 1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


def osc(kind, phase, duty=0.5):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(TAU * p)
    if kind == "square":
        return 1.0 if p < duty else -1.0
    if kind == "triangle":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if kind == "saw":
        return 2 * p - 1
    raise ValueError(kind)


class Track:
    def __init__(self, seconds):
        self.buf = [0.0] * int(seconds * RATE)

    def tone(self, start, dur, freq, kind="square", vol=0.3, attack=0.005, release=0.08,
             slide=0.0, duty=0.5, vibrato=0.0, decay=0.0):
        """Adds one note; slide is a frequency change in Hz per second; decay is an
        exponential fall per second applied after the attack."""
        i0 = int(start * RATE)
        n = int(dur * RATE)
        phase = 0.0
        for i in range(n):
            t = i / RATE
            if i0 + i >= len(self.buf):
                break
            f = freq + slide * t
            if vibrato:
                f *= 1 + 0.012 * math.sin(TAU * vibrato * t)
            phase += max(f, 1.0) / RATE
            env = min(1.0, t / attack) if attack > 0 else 1.0
            if decay:
                env *= math.exp(-decay * max(0.0, t - attack))
            left = dur - t
            if left < release:
                env *= max(0.0, left / release)
            self.buf[i0 + i] += vol * env * osc(kind, phase, duty)

    def noise(self, start, dur, vol=0.2, decay=30.0, seed=1, lowpass=0.5):
        rng = random.Random(seed)
        i0 = int(start * RATE)
        y = 0.0
        for i in range(int(dur * RATE)):
            if i0 + i >= len(self.buf):
                break
            t = i / RATE
            y += lowpass * (rng.uniform(-1, 1) - y)
            self.buf[i0 + i] += vol * math.exp(-decay * t) * y

    def write(self, path, peak=0.8, fade=0, quality=3):
        """Normalises to the given peak (so every effect plays at the same loudness) and
        writes the Ogg Vorbis file at oggenc's quality; fade softens the first and last
        samples against clicks."""
        for i in range(min(fade, len(self.buf))):
            k = i / fade
            self.buf[i] *= k
            self.buf[-1 - i] *= k
        top = max(1e-9, max(abs(v) for v in self.buf))
        gain = peak / top
        frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v * gain)) * 32767)))
                          for v in self.buf)
        with tempfile.TemporaryDirectory() as tmp:
            pcm = os.path.join(tmp, "pcm.wav")
            with wave.open(pcm, "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(RATE)
                w.writeframes(frames)
            subprocess.run(["oggenc", "--quiet", "--quality", str(quality), "--serial", "1",
                            "--output", path, pcm], check=True)
        return {"seconds": round(len(self.buf) / RATE, 3), "rate": RATE, "channels": 1,
                "format": "ogg-vorbis"}


def fx_click():
    t = Track(0.09)
    t.tone(0, 0.05, 1400, "square", 0.35, 0.001, 0.03, slide=-6000, duty=0.25)
    t.tone(0.004, 0.05, 700, "triangle", 0.3, 0.001, 0.03)
    return t


def fx_knock():
    """A tap on an estate: a bright coin clink."""
    t = Track(0.35)
    t.tone(0, 0.08, note_hz("B5"), "square", 0.22, 0.001, 0.04, duty=0.25)
    t.tone(0.06, 0.28, note_hz("E6"), "square", 0.22, 0.001, 0.2, duty=0.25, decay=8)
    t.tone(0.06, 0.28, note_hz("E7"), "sine", 0.1, 0.001, 0.2, decay=12)
    return t


def fx_levelup():
    """The level-up fanfare: a rising arpeggio into a held major chord."""
    t = Track(1.5)
    seq = ["C5", "E5", "G5", "C6", "E6"]
    for i, n in enumerate(seq):
        t.tone(i * 0.09, 0.12, note_hz(n), "square", 0.2, 0.002, 0.04, duty=0.25)
    for n, v in (("C5", 0.14), ("E5", 0.12), ("G5", 0.12), ("C6", 0.14)):
        t.tone(0.5, 0.95, note_hz(n), "square", v, 0.01, 0.5, duty=0.5, vibrato=6)
    t.tone(0.5, 0.95, note_hz("C3"), "triangle", 0.35, 0.01, 0.5)
    t.noise(0.5, 0.4, 0.15, decay=8, seed=3)
    return t


def fx_wereaway():
    """Coins earned while away: a shower of coin chimes over a warm chord."""
    t = Track(1.4)
    rng = random.Random(21)
    for i in range(12):
        n = rng.choice(["E6", "G6", "B6", "C7", "E7"])
        t.tone(0.05 + i * 0.08, 0.22, note_hz(n), "square", 0.1, 0.001, 0.15, duty=0.25, decay=10)
    for n in ("C4", "G4", "E5"):
        t.tone(0, 1.3, note_hz(n), "triangle", 0.18, 0.1, 0.6)
    return t


def fx_upgrade():
    """An upgrade: a quick upward sweep capped with a ding."""
    t = Track(0.55)
    t.tone(0, 0.22, 300, "square", 0.18, 0.005, 0.05, slide=3500, duty=0.25)
    t.tone(0.2, 0.33, note_hz("A5"), "square", 0.18, 0.002, 0.25, duty=0.25, decay=5)
    t.tone(0.2, 0.33, note_hz("E6"), "sine", 0.14, 0.002, 0.25, decay=5)
    return t


def fx_success():
    """Construction finished, achievement reached: a short ta-da."""
    t = Track(0.8)
    t.tone(0, 0.12, note_hz("G5"), "square", 0.2, 0.002, 0.04, duty=0.25)
    t.tone(0.12, 0.6, note_hz("C6"), "square", 0.2, 0.003, 0.4, duty=0.25, vibrato=5)
    t.tone(0.12, 0.6, note_hz("E5"), "triangle", 0.22, 0.003, 0.4)
    t.tone(0.12, 0.6, note_hz("C4"), "triangle", 0.25, 0.003, 0.4)
    return t


def fx_unlockfloor():
    """A new floor: a low rumble, then a big rising scale to a bright chord."""
    t = Track(1.6)
    t.noise(0, 0.5, 0.35, decay=5, seed=8, lowpass=0.08)
    t.tone(0, 0.5, 70, "triangle", 0.4, 0.01, 0.2, slide=60)
    for i, n in enumerate(["C5", "D5", "E5", "G5", "A5", "C6"]):
        t.tone(0.35 + i * 0.07, 0.1, note_hz(n), "square", 0.17, 0.002, 0.04, duty=0.25)
    for n in ("G5", "C6", "E6"):
        t.tone(0.8, 0.75, note_hz(n), "square", 0.11, 0.01, 0.45, vibrato=6)
    t.tone(0.8, 0.75, note_hz("C3"), "triangle", 0.35, 0.01, 0.45)
    return t


def fx_booster():
    """A booster starts: a power-up whoosh with a fast arpeggio."""
    t = Track(0.8)
    t.tone(0, 0.45, 200, "saw", 0.12, 0.01, 0.1, slide=1600)
    t.noise(0, 0.45, 0.12, decay=4, seed=12, lowpass=0.3)
    for i in range(8):
        n = ["C5", "G5", "E6", "C6"][i % 4]
        t.tone(0.3 + i * 0.05, 0.06, note_hz(n) * (1 + i // 4), "square", 0.14, 0.001, 0.02,
               duty=0.25)
    return t


EFFECTS = [
    ("click", fx_click, "button click; advert offer opened"),
    ("knock", fx_knock, "tap on a placed estate"),
    ("levelup", fx_levelup, "level-up fanfare"),
    ("wereaway", fx_wereaway, "coins earned while away offered"),
    ("upgrade", fx_upgrade, "estate, manager or booster upgraded"),
    ("success", fx_success, "construction finished or achievement reached"),
    ("unlockfloor", fx_unlockfloor, "a new floor bought"),
    ("booster", fx_booster, "a booster started (UtilitiesBills, Manager, TVAdvertisement)"),
]

# Music: 16 bars of 4/4 at 120 beats a minute = 32 s, looping seamlessly.
BPM = 120
BEAT = 60.0 / BPM
CHORDS = [("C", ["C4", "E4", "G4"]), ("G", ["B3", "D4", "G4"]),
          ("A", ["A3", "C4", "E4"]), ("F", ["A3", "C4", "F4"])]
BASS = {"C": "C3", "G": "G2", "A": "A2", "F": "F2"}
# melody per bar: (beat, length in beats, note)
MELODY = [
    [(0, 1, "E5"), (1, 0.5, "G5"), (1.5, 0.5, "E5"), (2, 1, "C5"), (3, 1, "D5")],
    [(0, 1.5, "D5"), (1.5, 0.5, "B4"), (2, 1, "G4"), (3, 1, "B4")],
    [(0, 1, "C5"), (1, 0.5, "E5"), (1.5, 0.5, "A5"), (2, 1.5, "G5"), (3.5, 0.5, "E5")],
    [(0, 1, "F5"), (1, 1, "E5"), (2, 1, "C5"), (3, 1, "A4")],
    [(0, 0.5, "G5"), (0.5, 0.5, "A5"), (1, 1, "G5"), (2, 0.5, "E5"), (2.5, 0.5, "C5"), (3, 1, "E5")],
    [(0, 1, "D5"), (1, 1, "G5"), (2, 1, "B5"), (3, 1, "A5")],
    [(0, 1.5, "A5"), (1.5, 0.5, "G5"), (2, 1, "E5"), (3, 1, "C5")],
    [(0, 1, "F5"), (1, 0.5, "A5"), (1.5, 0.5, "G5"), (2, 2, "C5")],
]


def music():
    bars = 16
    t = Track(bars * 4 * BEAT)
    for bar in range(bars):
        name, chord = CHORDS[bar % 4]
        b0 = bar * 4 * BEAT
        # bass: root on the beat, octave on the off-beat
        root = note_hz(BASS[name])
        for beat in range(4):
            t.tone(b0 + beat * BEAT, BEAT * 0.45, root, "triangle", 0.32, 0.003, 0.05)
            t.tone(b0 + (beat + 0.5) * BEAT, BEAT * 0.4, root * 2, "triangle", 0.2, 0.003, 0.05)
        # chord stabs on the off-beats, quiet
        for beat in (0.5, 1.5, 2.5, 3.5):
            for n in chord:
                t.tone(b0 + beat * BEAT, BEAT * 0.25, note_hz(n), "square", 0.035, 0.002, 0.05,
                       duty=0.25)
        # drums: kick on 1 and 3, snare on 2 and 4, hats on eighths
        for beat in (0, 2):
            t.tone(b0 + beat * BEAT, 0.12, 120, "sine", 0.45, 0.001, 0.05, slide=-600)
        for beat in (1, 3):
            t.noise(b0 + beat * BEAT, 0.15, 0.22, decay=25, seed=bar * 10 + beat, lowpass=0.6)
        for e in range(8):
            t.noise(b0 + e * BEAT / 2, 0.04, 0.06, decay=90, seed=bar * 100 + e, lowpass=0.95)
        # melody: four bars of groove first, then the eight-bar tune, then its first half
        # again with an octave-doubled lead; each tune bar is written over its chord
        if bar >= 4:
            line = MELODY[(bar - 4) % 8]
            doubled = bar >= 12
            for beat, length, n in line:
                f = note_hz(n)
                t.tone(b0 + beat * BEAT, length * BEAT * 0.9, f, "square", 0.11, 0.004, 0.06,
                       duty=0.125 if doubled else 0.25, vibrato=5)
                if doubled:
                    t.tone(b0 + beat * BEAT, length * BEAT * 0.9, f / 2, "triangle", 0.08,
                           0.004, 0.06)
    return t


def generate(out):
    for i, (name, fn, meaning) in enumerate(EFFECTS):
        out.sound(f"fx/{i:02d}-{name}.ogg", fn().write, meaning, effectIndex=i)
    # The music is the biggest file of the page: a lower quality keeps it small.
    out.sound("music.ogg", lambda p: music().write(p, peak=0.7, fade=32, quality=1),
              "background music, loops seamlessly (16 bars at 120 bpm)", loop=True)
