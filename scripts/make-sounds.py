#!/usr/bin/env python3
"""Writes the short notification sounds of the program into ui/resources/sounds/:

contact_online.wav   a rising two-note chime (a contact came online)
contact_offline.wav  the same chime falling (a contact went offline)
incoming_message.wav a short three-note chime (a chat message came in)
calling.wav          the ring-back tone heard while an outgoing call rings (played in a loop)
call_waiting.wav     the soft double beep of a second call while one is in progress (played in a loop)

and the ring signals listed in ring_signals.xml (written here too), each about two seconds and played in a loop:
ringing.wav (the standard ring signal), digital1.wav, digital2.wav, mobile1.wav, mobile2.wav, mobile3.wav,
moog.wav, moogdualtone.wav, phone.wav and tune.wav.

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


# ---- ring signals -----------------------------------------------------------------------------------------------
RING_PEAK = 0.5


def tone(freqs, length, shape="sine", decay=0.0, vibrato=0.0):
    """One note of `length` seconds: the sum of `freqs`, as sine, square-ish or saw-ish waves, with 5 ms fades."""
    count = int(length * RATE)
    fade = int(0.005 * RATE)
    out = []
    for i in range(count):
        t = i / RATE
        value = 0.0
        for freq in freqs:
            f = freq * (1.0 + vibrato * math.sin(2 * math.pi * 6 * t))
            phase = (f * t) % 1.0
            if shape == "square":
                # A rounded square: the first three odd harmonics.
                value += sum(math.sin(2 * math.pi * f * k * t) / k for k in (1, 3, 5))
            elif shape == "saw":
                # A soft saw: its first five harmonics, the upper ones damped as a low-pass filter would.
                value += sum(math.sin(2 * math.pi * f * k * t) / (k * k ** 0.5) for k in range(1, 6))
            else:
                value += math.sin(2 * math.pi * phase)
        value /= len(freqs)
        env = math.exp(-t * decay) if decay else 1.0
        if i < fade:
            env *= i / fade
        if count - i < fade:
            env *= (count - i) / fade
        out.append(value * env)
    return out


def silence(length):
    return [0.0] * int(length * RATE)


def sequence(*parts):
    samples = []
    for part in parts:
        samples.extend(part)
    top = max(abs(v) for v in samples) or 1.0
    return [v / top * RING_PEAK for v in samples]


RING_SIGNALS = [
    # file, description, extra attributes, samples
    ("ringing", "Standard ring signal", ' default="true"',
     lambda: sequence(tone([440, 480], 0.8), silence(0.25), tone([440, 480], 0.8), silence(0.35))),
    ("digital1", "Digital 1", "",
     lambda: sequence(*[p for _ in range(4) for p in (tone([1000], 0.12, "square"), tone([1250], 0.12, "square"))],
                      silence(0.6))),
    ("digital2", "Digital 2", ' defaultRediVavezoded="true"',
     lambda: sequence(*[p for _ in range(3) for p in (tone([1400], 0.07, "square"), silence(0.05))], silence(0.3),
                      *[p for _ in range(3) for p in (tone([1400], 0.07, "square"), silence(0.05))], silence(0.6))),
    ("mobile1", "Mobile 1", "",
     lambda: sequence(*[tone([f], 0.16, decay=4.0) for f in (659.25, 783.99, 987.77, 783.99)], silence(0.1),
                      *[tone([f], 0.16, decay=4.0) for f in (659.25, 783.99, 987.77, 1174.66)], silence(0.4))),
    ("mobile2", "Mobile 2", "",
     lambda: sequence(*[p for f in (880, 1108.73, 1318.51, 1760) for p in (tone([f], 0.1, decay=6.0), silence(0.03))],
                      silence(0.25),
                      *[p for f in (880, 1108.73, 1318.51, 1760) for p in (tone([f], 0.1, decay=6.0), silence(0.03))],
                      silence(0.5))),
    ("mobile3", "Mobile 3", "",
     lambda: sequence(tone([523.25], 0.2, decay=3.0), tone([659.25], 0.2, decay=3.0), tone([523.25], 0.2, decay=3.0),
                      tone([392.0], 0.4, decay=2.0), silence(0.5))),
    ("moog", "Moog", "",
     lambda: sequence(*[tone([f], 0.18, "saw", decay=5.0) for f in (110, 220, 165, 220, 110, 220, 165, 247)],
                      silence(0.3))),
    ("moogdualtone", "Moog dual tone", "",
     lambda: sequence(tone([220, 330], 0.45, "saw", decay=2.5), silence(0.1), tone([196, 294], 0.45, "saw", decay=2.5),
                      silence(0.5))),
    ("phone", "Phone", "",
     # A bell struck 20 times a second, twice.
     lambda: sequence(*[p for _ in range(2) for p in ([v * (0.6 + 0.4 * math.sin(2 * math.pi * 20 * i / RATE))
                                                        for i, v in enumerate(tone([1700, 2100], 0.7))],
                                                       silence(0.3))])),
    ("tune", "Tune", "",
     lambda: sequence(*[tone([f], d, decay=2.5, vibrato=0.003) for f, d in
                        ((523.25, 0.2), (587.33, 0.2), (659.25, 0.2), (783.99, 0.4), (659.25, 0.2), (783.99, 0.6))],
                      silence(0.3))),
]


def write_ring_signals(folder):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<ringers>"]
    for name, description, extra, samples in RING_SIGNALS:
        write(os.path.join(folder, name + ".wav"), samples())
        lines.append('    <ringer file=":/sounds/%s.wav" description="%s"%s/>' % (name, description, extra))
    lines.append("</ringers>")
    with open(os.path.join(folder, "ring_signals.xml"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "..", "ui", "resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    # E5 then A5 rising; the offline sound falls from A5 to E5.
    write(os.path.join(folder, "contact_online.wav"), chime([659.26, 880.00]))
    write(os.path.join(folder, "contact_offline.wav"), chime([880.00, 659.26]))
    # C6, E6, G6 quickly, quieter than the contact chimes' gap suggests: a message, not a visitor.
    write(os.path.join(folder, "incoming_message.wav"), chime([1046.50, 1318.51, 1567.98], gap=0.07, note=0.30))
    # The usual 440 + 480 Hz ring-back: one second of tone, three of silence.
    write(os.path.join(folder, "calling.wav"), sequence(tone([440, 480], 1.0), silence(3.0)))
    # Two short 440 Hz beeps, then a long pause, so the call in progress stays audible.
    write(os.path.join(folder, "call_waiting.wav"),
          sequence(tone([440], 0.18), silence(0.12), tone([440], 0.18), silence(2.5)))
    write_ring_signals(folder)


if __name__ == "__main__":
    main()
