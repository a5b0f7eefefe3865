#!/usr/bin/env python3
"""Synthesises the game's short sound effects into assets/resources/ as WAV files.

Every sound is made from a few oscillators, a little filtered noise and an envelope, so the
files are small (22050 Hz, mono, 16-bit) and the output is the same on every run (the noise
comes from a fixed seed). Run it from anywhere:

    python3 tools/make_sounds.py            # writes assets/resources/<name>.wav
    python3 tools/make_sounds.py --out DIR  # writes somewhere else

Only the standard library is used.
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 22050  # samples per second
PEAK = 0.70   # loudest sample after normalising, as a fraction of full scale (about -3 dBFS)


def seconds_to_count(seconds):
    return int(round(seconds * RATE))


def one_pole_lowpass(samples, cutoff_hz):
    """Softens noise: a first-order low-pass at roughly `cutoff_hz`."""
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff_hz / RATE)
    out, y = [], 0.0
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def resonator(samples, freq_hz, decay_s):
    """A two-pole band-pass ringing at `freq_hz`; `decay_s` is the time to fall by 1/e."""
    r = math.exp(-1.0 / (decay_s * RATE))
    c = 2.0 * r * math.cos(2.0 * math.pi * freq_hz / RATE)
    out, y1, y2 = [], 0.0, 0.0
    for x in samples:
        y = x * (1.0 - r) + c * y1 - r * r * y2
        out.append(y)
        y2, y1 = y1, y
    return out


def finish(samples, fade_in_s=0.002, fade_out_s=0.02):
    """Removes any offset, normalises to PEAK and fades both ends so nothing clicks."""
    n = len(samples)
    mean = sum(samples) / n
    samples = [s - mean for s in samples]
    loudest = max(abs(s) for s in samples) or 1.0
    samples = [s * PEAK / loudest for s in samples]
    fin, fout = seconds_to_count(fade_in_s), seconds_to_count(fade_out_s)
    for i in range(min(fin, n)):
        samples[i] *= i / fin
    for i in range(min(fout, n)):
        samples[n - 1 - i] *= i / fout
    return samples


def bow_twang(rng):
    """The bow string released: a plucked low string (Karplus-Strong) with a falling pitch and
    a quick air swish on top."""
    n = seconds_to_count(0.25)
    period = RATE / 98.0  # a low G: the string of a short bow
    delay = [rng.uniform(-1.0, 1.0) for _ in range(int(period))]
    string, idx, prev = [], 0, 0.0
    for i in range(n):
        # The string slackens a little after release, so its pitch drops by a few percent.
        length = len(delay)
        cur = delay[idx % length]
        nxt = delay[(idx + 1) % length]
        value = 0.5 * (cur + nxt) * 0.996
        delay[idx % length] = value
        idx += 1
        if i % 400 == 399 and length < int(period * 1.06):
            delay.insert(idx % length, value)
        string.append(cur * 0.6 + prev * 0.4)
        prev = cur
    swish = one_pole_lowpass([rng.uniform(-1.0, 1.0) for _ in range(n)], 2500.0)
    out = []
    for i in range(n):
        t = i / RATE
        body = string[i] * math.exp(-t / 0.09)
        thump = math.sin(2 * math.pi * 70.0 * t) * math.exp(-t / 0.03) * 0.5
        air = swish[i] * math.exp(-t / 0.025) * 0.35
        out.append(body + thump + air)
    return finish(out, fade_out_s=0.04)


def wooden_thud(rng):
    """An arrow sinking into wood: a short low knock with two hollow wooden resonances."""
    n = seconds_to_count(0.15)
    burst = [rng.uniform(-1.0, 1.0) * math.exp(-(i / RATE) / 0.004) for i in range(n)]
    ring_low = resonator(burst, 210.0, 0.035)
    ring_mid = resonator(burst, 470.0, 0.02)
    ring_high = resonator(burst, 1150.0, 0.008)
    out = []
    for i in range(n):
        t = i / RATE
        # The knock itself: a sine falling from 185 Hz to 95 Hz within a few milliseconds, as a
        # struck board does (the phase is the integral of that frequency).
        phase = 2 * math.pi * (95.0 * t + 90.0 * 0.012 * (1 - math.exp(-t / 0.012)))
        knock = math.sin(phase) * math.exp(-t / 0.03)
        out.append(knock * 0.8 + ring_low[i] * 6.0 + ring_mid[i] * 4.0 + ring_high[i] * 2.0)
    return finish(out, fade_in_s=0.0005, fade_out_s=0.03)


def string_creak(rng):
    """The bow being drawn: a soft stick-slip creak whose grains come faster as it stretches."""
    n = seconds_to_count(0.4)
    grains = [0.0] * n
    t = 0.0
    while True:
        progress = t / 0.4
        rate = 45.0 + 60.0 * progress  # grains per second, rising with the tension
        t += (1.0 / rate) * rng.uniform(0.75, 1.25)
        i = seconds_to_count(t)
        if i >= n:
            break
        grains[i] += rng.uniform(0.6, 1.0)
    wood = resonator(grains, 380.0, 0.012)
    fibre = resonator(grains, 900.0, 0.006)
    hiss = one_pole_lowpass([rng.uniform(-1.0, 1.0) for _ in range(n)], 1200.0)
    out = []
    for i in range(n):
        t = i / RATE
        # Swells in and dies away: a stretch, not a knock.
        env = math.sin(math.pi * min(1.0, t / 0.4)) ** 0.7
        out.append((wood[i] * 8.0 + fibre[i] * 3.0 + hiss[i] * 0.05) * env)
    return finish(out, fade_in_s=0.01, fade_out_s=0.05)


def ui_click(rng):
    """A short, bright interface tick."""
    n = seconds_to_count(0.05)
    out = []
    for i in range(n):
        t = i / RATE
        tick = math.sin(2 * math.pi * 2200.0 * t) * math.exp(-t / 0.006)
        body = math.sin(2 * math.pi * 1100.0 * t) * math.exp(-t / 0.012) * 0.5
        grit = rng.uniform(-1.0, 1.0) * math.exp(-t / 0.0015) * 0.3
        out.append(tick + body + grit)
    return finish(out, fade_in_s=0.0003, fade_out_s=0.01)


def body_thud(rng):
    """An arrow striking the body: a dull, low punch with a short fleshy slap on top."""
    n = seconds_to_count(0.18)
    slap = one_pole_lowpass([rng.uniform(-1.0, 1.0) for _ in range(n)], 1800.0)
    out = []
    for i in range(n):
        t = i / RATE
        phase = 2 * math.pi * (60.0 * t + 80.0 * 0.02 * (1 - math.exp(-t / 0.02)))
        punch = math.sin(phase) * math.exp(-t / 0.05)
        out.append(punch + slap[i] * math.exp(-t / 0.012) * 1.5)
    return finish(out, fade_in_s=0.0005, fade_out_s=0.04)


def falling_groan(rng):
    """A fighter going down: a voice-like buzz (a few harmonics through two vowel resonances)
    sliding down in pitch and fading, with a soft thump where the body lands."""
    n = seconds_to_count(0.9)
    buzz, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f0 = 190.0 * math.exp(-t * 1.1) + 70.0  # the pitch falls as the breath goes
        phase += 2 * math.pi * f0 / RATE
        wobble = 1.0 + 0.05 * math.sin(2 * math.pi * 6.0 * t)
        buzz.append(sum(math.sin(k * phase * wobble) / k for k in range(1, 8)))
    vowel = [a * 0.6 + b for a, b in zip(resonator(buzz, 700.0, 0.01), resonator(buzz, 1150.0, 0.008))]
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.04) * math.exp(-t / 0.35)
        thump_t = t - 0.62
        thump = math.sin(2 * math.pi * 55.0 * thump_t) * math.exp(-thump_t / 0.06) if thump_t > 0 else 0.0
        out.append(vowel[i] * 25.0 * env + thump * 0.6 + buzz[i] * 0.04 * env)
    return finish(out, fade_in_s=0.005, fade_out_s=0.08)


def heartbeat(beats_per_minute):
    """A loop of one heartbeat (lub-dub) at the given rate; made to loop without a seam."""
    def make(rng):
        n = seconds_to_count(60.0 / beats_per_minute)
        out = [0.0] * n
        for start, level, freq in ((0.0, 1.0, 55.0), (0.17, 0.7, 68.0)):
            for i in range(seconds_to_count(0.16)):
                t = i / RATE
                j = seconds_to_count(start) + i
                if j < n:
                    out[j] += level * math.sin(2 * math.pi * freq * t) * (1 - math.exp(-t / 0.006)) * math.exp(-t / 0.045)
        hiss = one_pole_lowpass([rng.uniform(-1.0, 1.0) for _ in range(n)], 300.0)
        out = [s + h * 0.02 for s, h in zip(out, hiss)]
        # No fades: the loop starts and ends in near-silence between beats.
        return finish(out, fade_in_s=0.001, fade_out_s=0.01)
    return make


def note_hz(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def pluck(out, start, freq, length_s, level, brightness=3):
    """Adds a soft plucked tone (a few decaying harmonics) at sample `start`; samples past the end
    wrap to the beginning, so a loop's last notes ring on into its first bar without a seam."""
    n = len(out)
    for i in range(seconds_to_count(length_s)):
        t = i / RATE
        env = min(1.0, t / 0.006) * math.exp(-t / (length_s * 0.35))
        tone = sum(math.sin(2 * math.pi * freq * k * t) / (k * k) for k in range(1, brightness + 1))
        out[(start + i) % n] += level * env * tone


def music_loop(rng):
    """A calm, looping tune for the menus and the game: four bars of I - vi - IV - V in C major at
    96 beats per minute, an arpeggio over a soft bass and a short melody on top. It loops
    seamlessly: the length is exactly four bars and ringing notes wrap into the first bar."""
    beat = 60.0 / 96.0
    n = seconds_to_count(16 * beat)
    out = [0.0] * n
    # Chords as semitones from A4: C major, A minor, F major, G major (root, third, fifth).
    chords = [(-9, -5, -2), (-12, -9, -5), (-16, -12, -9), (-14, -10, -7)]
    for bar, chord in enumerate(chords):
        bar_start = bar * 4 * beat
        pluck(out, seconds_to_count(bar_start), note_hz(chord[0] - 24), 4 * beat, 0.55, brightness=2)
        pattern = [chord[0], chord[1], chord[2], chord[1] + 12, chord[2], chord[1], chord[0] + 12, chord[2]]
        for step, tone in enumerate(pattern):
            pluck(out, seconds_to_count(bar_start + step * beat / 2), note_hz(tone), 1.2, 0.22)
    # The melody: (beat, semitones from A4, beats long).
    melody = [(0, 7, 1.5), (1.5, 5, 0.5), (2, 3, 2), (4, 3, 1), (5, 0, 1), (6, 3, 2),
              (8, 0, 1.5), (9.5, -2, 0.5), (10, -4, 2), (12, -2, 1), (13, 2, 1), (14, 3, 2)]
    for at, tone, beats in melody:
        pluck(out, seconds_to_count(at * beat), note_hz(tone), beats * beat * 1.6, 0.3, brightness=2)
    # A whisper of brushed noise on the off-beats keeps it moving.
    for k in range(16):
        start = seconds_to_count((k + 0.5) * beat)
        for i in range(seconds_to_count(0.05)):
            out[(start + i) % n] += rng.uniform(-1.0, 1.0) * 0.04 * math.exp(-i / RATE / 0.015)
    # No fades: the start and the end meet inside the tune.
    return finish(out, fade_in_s=0.0, fade_out_s=0.0)


def jingle(steps, length_s):
    """A short tune of (start s, semitones from A4, seconds) plucks."""
    def make(rng):
        out = [0.0] * seconds_to_count(length_s)
        for at, tone, dur in steps:
            pluck(out, seconds_to_count(at), note_hz(tone), dur, 0.5)
        # The plucks must not wrap round in a one-shot: the length leaves room for the last tail.
        return finish(out, fade_out_s=0.1)
    return make


def explosion(rng):
    """A blast: a deep thump under a roar of low noise that rumbles away."""
    n = seconds_to_count(1.1)
    noise = one_pole_lowpass([rng.uniform(-1.0, 1.0) for _ in range(n)], 700.0)
    out = []
    for i in range(n):
        t = i / RATE
        thump = math.sin(2 * math.pi * (38.0 * t + 60.0 * 0.05 * (1 - math.exp(-t / 0.05)))) * math.exp(-t / 0.18)
        out.append(thump * 0.9 + noise[i] * 3.0 * math.exp(-t / 0.3))
    return finish(out, fade_in_s=0.001, fade_out_s=0.2)


def web_shot(rng):
    """A web let fly: a short rising hiss with a soft snap at its end."""
    n = seconds_to_count(0.35)
    noise = [rng.uniform(-1.0, 1.0) for _ in range(n)]
    out = []
    for i in range(n):
        t = i / RATE
        hiss = noise[i] * min(1.0, t / 0.05) * math.exp(-t / 0.12)
        snap = math.sin(2 * math.pi * 900.0 * t) * math.exp(-max(0.0, t - 0.25) / 0.02) * (t > 0.25)
        out.append(hiss * 0.8 + snap * 0.5)
    return finish(out, fade_out_s=0.03)


def clatter(rng):
    """A dropped weapon landing: a bright knock with a second, softer bounce just after, each
    ringing briefly like a hard handle on hard ground."""
    n = seconds_to_count(0.22)
    burst = [0.0] * n
    for start, level in ((0.0, 1.0), (0.055, 0.45)):
        i0 = seconds_to_count(start)
        for i in range(i0, n):
            burst[i] += rng.uniform(-1.0, 1.0) * level * math.exp(-((i - i0) / RATE) / 0.003)
    ring_low = resonator(burst, 640.0, 0.03)
    ring_high = resonator(burst, 1730.0, 0.015)
    out = [ring_low[i] * 5.0 + ring_high[i] * 3.0 + burst[i] * 0.2 for i in range(n)]
    return finish(out, fade_in_s=0.0005, fade_out_s=0.03)


SOUNDS = {
    "shoot": (bow_twang, 11),
    "arrowConnect": (wooden_thud, 23),
    "aiming": (string_creak, 37),
    "click": (ui_click, 41),
    "behit": (body_thud, 53),
    "die": (falling_groan, 59),
    # The low-health alarms: the lower the health, the faster the heart.
    "tim dap 50": (heartbeat(90), 61),
    "tim dap 25": (heartbeat(140), 67),
    # The end panel: a rising fanfare for a new best, a falling phrase otherwise.
    "win": (jingle([(0.0, 3, 0.5), (0.12, 7, 0.5), (0.24, 10, 0.5), (0.36, 15, 1.0)], 1.6), 71),
    "thua": (jingle([(0.0, 3, 0.5), (0.22, -2, 0.5), (0.44, -6, 1.2)], 1.8), 73),
    # The menus' and the game's music (cloned once per run by the music player).
    "music": (music_loop, 79),
    # The weapons' and skills' effects: the explosives' and grenades' blast, the web.
    "explosion": (explosion, 83),
    "web": (web_shot, 89),
    # A weapon that flew from a dying fighter's hand, landing.
    "weaponDrop": (clatter, 97),
}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(here, "..", "assets", "resources")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=default_out, help="folder to write the WAV files into")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, (make, seed) in SOUNDS.items():
        samples = make(random.Random(seed))
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, samples)
        print(f"{os.path.normpath(path)}: {len(samples) / RATE:.3f} s")


if __name__ == "__main__":
    main()
