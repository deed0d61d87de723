#!/usr/bin/env python3
"""Writes the short notification sounds of the program into ui/resources/sounds/:

contact_online.wav   a rising two-note chime (a contact came online)
contact_offline.wav  the same chime falling (a contact went offline)

Each note is a soft bell: a sine with two quiet overtones, a 6 ms attack and an exponential decay. Mono, 44.1 kHz,
16-bit PCM. The output depends only on this script, so running it again gives the same files."""
import math
import os
import struct
import wave

RATE = 44100
PEAK = 0.45  # of full scale: a chime, not an alarm


def bell(freq, start, length, total):
    """Samples (floats) of one note placed at `start` seconds in a buffer of `total` samples."""
    out = [0.0] * total
    first = int(start * RATE)
    count = int(length * RATE)
    attack = int(0.006 * RATE)
    for i in range(count):
        n = first + i
        if n >= total:
            break
        t = i / RATE
        env = (i / attack if i < attack else 1.0) * math.exp(-t * 7.0)
        # Fade the last 10 ms to silence so the note never ends with a click.
        tail = count - i
        if tail < int(0.010 * RATE):
            env *= tail / (0.010 * RATE)
        tone = (math.sin(2 * math.pi * freq * t)
                + 0.30 * math.sin(2 * math.pi * freq * 2 * t)
                + 0.12 * math.sin(2 * math.pi * freq * 3 * t))
        out[n] = env * tone / 1.42
    return out


def chime(freqs, gap=0.11, note=0.42):
    total = int((gap * (len(freqs) - 1) + note) * RATE)
    mix = [0.0] * total
    for index, freq in enumerate(freqs):
        for n, value in enumerate(bell(freq, gap * index, note, total)):
            mix[n] += value
    top = max(abs(v) for v in mix) or 1.0
    return [v / top * PEAK for v in mix]


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(v * 32767))) for v in samples))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "..", "ui", "resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    # E5 then A5 rising; the offline sound falls from A5 to E5.
    write(os.path.join(folder, "contact_online.wav"), chime([659.26, 880.00]))
    write(os.path.join(folder, "contact_offline.wav"), chime([880.00, 659.26]))


if __name__ == "__main__":
    main()
