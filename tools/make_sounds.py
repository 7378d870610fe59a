#!/usr/bin/env python3
"""Writes the game's sound clips: short 16-bit mono 44.1 kHz WAV files.

Every clip is synthesised from sines, a noise source with a fixed seed and
envelopes, so the same script always writes the same bytes. Run it after
changing a clip and commit the WAVs with it:

    python3 tools/make_sounds.py              # into content/sounds/
    python3 tools/make_sounds.py --out DIR
"""

import argparse
import math
import os
import struct
import sys
import wave

RATE = 44100
PEAK = 0.7  # loudest sample as a share of full scale: room for several at once


class Noise:
    """White noise from a fixed linear congruential sequence."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def seconds(n):
    return int(round(n * RATE))


def envelope(t, attack, decay):
    """A quick rise, then an exponential fall with `decay` per second."""
    rise = min(t / attack, 1.0) if attack > 0 else 1.0
    return rise * math.exp(-decay * t)


def finish(samples, fade_out=0.012):
    """Fades both ends (no clicks) and scales the loudest sample to PEAK."""
    n = len(samples)
    fade_in = seconds(0.002)
    tail = seconds(fade_out)
    for i in range(min(fade_in, n)):
        samples[i] *= i / fade_in
    for i in range(min(tail, n)):
        samples[n - 1 - i] *= i / tail
    top = max(abs(s) for s in samples) or 1.0
    return [s * PEAK / top for s in samples]


def launch():
    """A soft pluck riding on a short whoosh."""
    n = seconds(0.2)
    noise = Noise(7)
    low = 0.0
    lower = 0.0
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        # The whoosh: noise through a two-stage low-pass that opens and closes.
        cutoff = 0.02 + 0.1 * math.sin(math.pi * min(t / 0.16, 1.0))
        low += cutoff * (noise.next() - low)
        lower += cutoff * (low - lower)
        whoosh = lower * math.sin(math.pi * min(t / 0.18, 1.0)) ** 2
        # The pluck: a tone that falls a little in pitch as it fades.
        freq = 560.0 * (1.0 - 0.12 * min(t / 0.2, 1.0))
        phase += 2.0 * math.pi * freq / RATE
        pluck = (math.sin(phase) + 0.3 * math.sin(2.0 * phase)) * envelope(t, 0.003, 22.0)
        out.append(0.55 * pluck + 3.0 * whoosh)
    return finish(out)


def stick():
    """A bright, short tick."""
    n = seconds(0.08)
    noise = Noise(11)
    out = []
    for i in range(n):
        t = i / RATE
        tone = (math.sin(2.0 * math.pi * 1760.0 * t) + 0.5 * math.sin(2.0 * math.pi * 2640.0 * t))
        click = noise.next() * math.exp(-t / 0.0015)
        out.append(tone * envelope(t, 0.0008, 70.0) + 0.4 * click)
    return finish(out, fade_out=0.006)


def end():
    """A low tone that slides down: the level is lost."""
    n = seconds(0.75)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        freq = 330.0 * math.pow(110.0 / 330.0, min(t / 0.6, 1.0))
        freq *= 1.0 + 0.012 * math.sin(2.0 * math.pi * 6.0 * t)
        phase += 2.0 * math.pi * freq / RATE
        # A soft triangle-like tone: odd harmonics falling off quickly.
        tone = math.sin(phase) + math.sin(3.0 * phase) / 9.0 + 0.5 * math.sin(0.5 * phase)
        out.append(tone * envelope(t, 0.012, 3.2))
    return finish(out, fade_out=0.05)


def win():
    """A quick rising arpeggio of bell-like notes: C, E, G, C."""
    notes = [523.25, 659.25, 783.99, 1046.50]
    step = 0.085
    n = seconds(step * len(notes) + 0.45)
    out = [0.0] * n
    for k, freq in enumerate(notes):
        start = seconds(step * k)
        for i in range(start, n):
            t = (i - start) / RATE
            bell = math.sin(2.0 * math.pi * freq * t) + 0.35 * math.sin(4.0 * math.pi * freq * t)
            out[i] += bell * envelope(t, 0.004, 7.0) * (0.8 + 0.1 * k)
    return finish(out, fade_out=0.04)


def button():
    """A tiny, quiet tick for on-screen buttons."""
    n = seconds(0.045)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(math.sin(2.0 * math.pi * 1250.0 * t) * envelope(t, 0.001, 110.0))
    return [s * 0.6 for s in finish(out, fade_out=0.005)]


CLIPS = {
    "launch": launch,
    "stick": stick,
    "end": end,
    "win": win,
    "button": button,
}


def write(path, samples):
    frames = b"".join(
        struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples
    )
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Writes the game's sound clips.")
    parser.add_argument("--out", default=os.path.join(here, "..", "content", "sounds"),
                        help="folder for the WAV files (default: content/sounds)")
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    for name, make in CLIPS.items():
        path = os.path.join(args.out, name + ".wav")
        write(path, make())
        print(os.path.normpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
