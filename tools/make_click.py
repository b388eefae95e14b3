#!/usr/bin/env python3
"""Synthesizes the app's button click: assets/sounds/click.wav.

A 40 ms tap: two damped sine partials (a wooden "tock" at 1.4 kHz with a brighter 3.1 kHz
overtone) and a short seeded noise transient at the front, 16-bit PCM mono at 44.1 kHz.
Deterministic, so rerunning it rewrites the same bytes.
"""

import math
import os
import random
import struct
import wave

RATE = 44100
LENGTH_S = 0.040
PEAK = 0.6  # leaves headroom; the app's sound level scales it further

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds",
                   "click.wav")


def samples():
    rng = random.Random(7)
    count = int(RATE * LENGTH_S)
    out = []
    for n in range(count):
        t = n / RATE
        attack = min(1.0, t / 0.0015)
        body = math.sin(2 * math.pi * 1400 * t) * math.exp(-t / 0.008)
        bright = 0.45 * math.sin(2 * math.pi * 3100 * t) * math.exp(-t / 0.004)
        noise = 0.35 * (rng.random() * 2 - 1) * math.exp(-t / 0.0015)
        fade = min(1.0, (count - n) / (RATE * 0.004))  # no step at the end
        out.append(attack * fade * (body + bright + noise))
    scale = PEAK / max(abs(s) for s in out)
    return [int(round(s * scale * 32767)) for s in out]


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with wave.open(OUT, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", s) for s in samples()))


if __name__ == "__main__":
    main()
