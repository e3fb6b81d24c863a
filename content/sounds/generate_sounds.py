#!/usr/bin/env python3
"""Makes the game's sound effects and music loops from plain synthesis.

Every file in this folder is written by this script (no recorded samples):
run it again after changing a recipe. 22050 Hz, mono, 16-bit WAV.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
random.seed(7)


def tone(freq, dur, shape="sine", vol=0.5, attack=0.005, release=0.05, slide=0.0, vibrato=0.0):
    n = int(dur * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq + slide * t + (math.sin(t * 2 * math.pi * 6) * vibrato if vibrato else 0.0)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            s = math.sin(phase)
        elif shape == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
            s *= 0.5
        elif shape == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        elif shape == "saw":
            s = ((phase / (2 * math.pi)) % 1.0) * 2 - 1
            s *= 0.5
        else:
            s = random.uniform(-1, 1)
        env = 1.0
        if t < attack:
            env = t / attack
        if t > dur - release:
            env *= max(0.0, (dur - t) / release)
        out.append(s * env * vol)
    return out


def noise(dur, vol=0.5, release=0.1, lowpass=0.2):
    n = int(dur * RATE)
    out, y = [], 0.0
    for i in range(n):
        t = i / RATE
        y += lowpass * (random.uniform(-1, 1) - y)
        env = max(0.0, 1.0 - t / dur) if release <= 0 else (max(0.0, (dur - t) / release) if t > dur - release else 1.0)
        out.append(y * vol * env * 2.0)
    return out


def decay(samples, rate):
    return [s * math.exp(-rate * i / RATE) for i, s in enumerate(samples)]


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(dur):
    return [0.0] * int(dur * RATE)


def delay(samples, dur):
    return silence(dur) + samples


def write(name, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    gain = min(1.0, 0.9 / peak)
    path = os.path.join(HERE, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * gain)) * 32767)) for s in samples))


def note(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def music(melody, bass, beat, bars_beats):
    out = silence(beat * bars_beats + 0.01)
    t = 0.0
    for n, length in melody:
        if n:
            s = tone(note(n), beat * length * 0.95, "triangle", 0.22, 0.01, beat * 0.4)
            start = int(t * RATE)
            for i, v in enumerate(s):
                if start + i < len(out):
                    out[start + i] += v
        t += beat * length
    t = 0.0
    for n, length in bass:
        s = tone(note(n), beat * length * 0.9, "sine", 0.3, 0.01, beat * 0.3)
        start = int(t * RATE)
        for i, v in enumerate(s):
            if start + i < len(out):
                out[start + i] += v
        t += beat * length
    for k in range(bars_beats):  # soft hat on every beat
        h = decay(noise(0.05, 0.08, 0.0, 0.9), 60)
        start = int((k * beat + beat * 0.5) * RATE)
        for i, v in enumerate(h):
            if start + i < len(out):
                out[start + i] += v
    return out


def main():
    write("button_click.wav", decay(mix(tone(1800, 0.05, "square", 0.4, 0.001, 0.02), noise(0.03, 0.2, 0.0, 0.8)), 40))
    write("level_win.wav", seq(*[tone(note(n), d, "triangle", 0.5, 0.005, 0.08) for n, d in
                                 [(72, 0.12), (76, 0.12), (79, 0.12), (84, 0.45)]]))
    write("level_fail.wav", seq(*[tone(note(n), d, "triangle", 0.5, 0.005, 0.1) for n, d in
                                  [(67, 0.18), (63, 0.18), (60, 0.5)]]))
    write("cash_register.wav", mix(decay(tone(2637, 0.35, "sine", 0.4, 0.002, 0.1), 9),
                                   delay(decay(tone(3520, 0.3, "sine", 0.35, 0.002, 0.1), 10), 0.07),
                                   decay(noise(0.06, 0.3, 0.0, 0.6), 50)))
    write("vip_call.wav", seq(tone(note(76), 0.14, "square", 0.35, 0.005, 0.05, vibrato=8),
                              tone(note(81), 0.28, "square", 0.35, 0.005, 0.12, vibrato=8)))
    write("reward_a.wav", seq(*[decay(tone(note(n), 0.1, "sine", 0.5, 0.002, 0.04), 6) for n in (79, 83, 86, 91)]))
    write("reward_b.wav", mix(decay(tone(note(84), 0.5, "sine", 0.45, 0.002, 0.2), 5),
                              delay(decay(tone(note(88), 0.45, "sine", 0.4, 0.002, 0.2), 5), 0.08),
                              delay(decay(tone(note(91), 0.4, "sine", 0.35, 0.002, 0.2), 5), 0.16)))
    write("grabber_move.wav", mix(tone(110, 1.2, "saw", 0.25, 0.05, 0.15, vibrato=3), noise(1.2, 0.08, 0.15, 0.05)))
    write("grabber_open.wav", seq(decay(noise(0.05, 0.4, 0.0, 0.5), 30), tone(300, 0.15, "square", 0.25, 0.005, 0.05, slide=900)))
    write("grabber_close.wav", seq(tone(600, 0.12, "square", 0.25, 0.005, 0.04, slide=-1500), decay(noise(0.08, 0.5, 0.0, 0.4), 30)))
    write("cargo_impact.wav", decay(mix(noise(0.18, 0.6, 0.0, 0.15), tone(90, 0.18, "sine", 0.5, 0.001, 0.05)), 18))
    write("car_move.wav", mix(tone(70, 0.8, "saw", 0.3, 0.02, 0.2, slide=60, vibrato=10), noise(0.8, 0.06, 0.2, 0.1)))
    write("cargo_break.wav", seq(decay(noise(0.3, 0.8, 0.0, 0.6), 12),
                                 decay(noise(0.2, 0.3, 0.0, 0.9), 20)))
    write("part_pop.wav", decay(tone(500, 0.09, "sine", 0.5, 0.001, 0.03, slide=3000), 25))
    write("water_splash.wav", seq(decay(noise(0.45, 0.6, 0.0, 0.35), 7)))
    write("animal_eat.wav", seq(*[seq(decay(noise(0.06, 0.5, 0.0, 0.3), 35), silence(0.05)) for _ in range(3)]))
    write("machine_work.wav", mix(tone(220, 0.6, "square", 0.15, 0.02, 0.1, vibrato=20), noise(0.6, 0.05, 0.1, 0.3)))
    write("coin_pickup.wav", seq(tone(note(88), 0.06, "square", 0.3, 0.002, 0.02), tone(note(95), 0.16, "square", 0.3, 0.002, 0.1)))
    # Two short loops for the music playlists: 16 beats each.
    beat = 0.375
    shop_melody = [(72, 1), (76, 1), (79, 1), (76, 1), (74, 1), (77, 1), (81, 2), (79, 1), (76, 1), (72, 1), (74, 1), (76, 2), (None, 2)]
    shop_bass = [(48, 4), (53, 4), (55, 4), (48, 4)]
    write("music_shop.wav", music(shop_melody, shop_bass, beat, 16))
    level_melody = [(69, 1), (72, 1), (76, 2), (74, 1), (72, 1), (71, 2), (69, 1), (71, 1), (72, 1), (74, 1), (76, 2), (None, 2)]
    level_bass = [(45, 4), (41, 4), (43, 4), (45, 4)]
    write("music_level.wav", music(level_melody, level_bass, 0.33, 16))


if __name__ == "__main__":
    main()
