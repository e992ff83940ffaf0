"""The voices that sound recipes are made of.

A voice takes the seconds that it has to fill and the words of the recipe, and returns samples at any level.
"""

import math
import random
import tempfile
from pathlib import Path

from audio import RATE, Samples, count, faded, mix_into, play_abc, run, sox

TAU = 2 * math.pi
# Voices that fill their time run this much over and fade at both ends, so that a loop's ends overlap evenly.
OVERLAP = 0.08

# General MIDI programs.
INSTRUMENTS = {
    "piano": 0, "celesta": 8, "vibraphone": 11, "marimba": 12, "xylophone": 13, "guitar": 24, "harp": 46,
    "trumpet": 56, "kalimba": 108, "woodblock": 115, "applause": 126,
}  # fmt: skip

# The first two resonances of the mouth, in hertz, for a small throat.
VOWELS = {"m": (350, 1400), "i": (550, 3000), "e": (850, 2500), "a": (1250, 1900), "o": (800, 1300), "u": (500, 1000)}

VOICES = {}


def voice(function):
    VOICES[function.__name__] = function
    return function


def _along(points, position: float) -> float:
    """The value at `position`, 0 to 1, of an eased curve through evenly spaced points."""
    if len(points) == 1:
        return points[0]
    index = min(int(position * (len(points) - 1)), len(points) - 2)
    part = position * (len(points) - 1) - index
    return points[index] + (points[index + 1] - points[index]) * (1 - math.cos(math.pi * part)) / 2


def _sine(seconds: float, pitch, volume) -> Samples:
    """A sine wave whose pitch and volume are functions of the position, 0 to 1."""
    size, phase, samples = count(seconds), 0.0, []
    for i in range(size):
        phase += TAU * pitch(i / size) / RATE
        samples.append(math.sin(phase) * volume(i / size))
    return samples


def _noise(seconds: float, low: float, high: float) -> Samples:
    return sox(["-r", RATE, "-n"], f"synth {seconds} pinknoise vol 0.5 highpass {low} lowpass {high} lowpass {high}")


def _overlapping(samples: Samples) -> Samples:
    """Fades both ends at constant power."""
    size = count(OVERLAP)
    for i in range(size):
        gain = math.sqrt(i / size)
        samples[i] *= gain
        samples[-1 - i] *= gain
    return samples


def _scattered(seconds: float, rate: float, grain) -> Samples:
    """`rate` grains a second, each a little off the beat and at a level of its own."""
    chance, track = random.Random(f"{seconds} {rate}"), []
    for i in range(max(1, round(seconds * rate))):
        mix_into(track, grain(chance), count((i + chance.random() * 0.9) / rate), chance.uniform(0.3, 1))
    return track


@voice
def notes(_seconds, instrument, tune, step=0.09):
    """Notes in ABC, `step` seconds to the unit, on one of INSTRUMENTS."""
    header = f"X:1\nM:none\nL:1/4\nQ:1/4={round(60 / step)}\nK:C\n%%MIDI program {INSTRUMENTS[instrument]}\n"
    return play_abc(f"{header}%%MIDI beat 95 95 95 1\n{tune} z{math.ceil(1 / step)}\n")


@voice
def say(_seconds, words, cents=350):
    """Speech with a lively tune, raised by `cents`."""
    with tempfile.TemporaryDirectory() as folder:
        wave = Path(folder, "speech.wav")
        manner = ["--setf", "duration_stretch=1.55", "--setf", "int_f0_target_stddev=32", "--setf", "f0_shift=1.15"]
        run("flite", "-voice", "slt", *manner, "-t", words, "-o", wave)
        return sox([wave], f"gain -6 speed {cents}c rate {RATE} highpass 120 silence 1 0.005 0.3%")


@voice
def call(seconds, vowels, *pitches):
    """An animal's or a baby's cry that glides through VOWELS and pitches: "mieaou" is a meow."""
    mouth = list(zip(*(VOWELS[vowel] for vowel in vowels)))
    size, phase, samples = count(seconds), 0.0, []
    for i in range(size):
        if i % 32 == 0:
            pitch = _along(pitches, i / size) * (1 + 0.012 * math.sin(TAU * 7 * i / RATE))
            resonances = [_along(curve, i / size) for curve in mouth]
            partials = [
                (n, sum(1 / (1 + ((n * pitch - centre) / 280) ** 2) for centre in resonances) / n**0.7)
                for n in range(1, 9)
            ]
        phase += TAU * pitch / RATE
        samples.append(sum(weight * math.sin(n * phase) for n, weight in partials))
    return faded(samples, seconds * 0.2, seconds * 0.4)


@voice
def glide(seconds, *pitches):
    """A beep, or a slide whistle through several pitches."""
    return faded(_sine(seconds, lambda at: _along(pitches, at), lambda _: 1), 0.01, seconds * 0.4)


@voice
def pop(_seconds, start, end, ring=0.09):
    """A tone that slides as it dies away: rising it is a drop or a bubble, falling a knock or a thump."""
    return faded(_sine(ring, lambda at: start * (end / start) ** at, lambda at: math.exp(-4 * at)), 0.002, ring / 4)


@voice
def boing(seconds, pitch):
    """A spring."""
    return faded(
        _sine(
            seconds,
            lambda at: pitch * (1 + 0.8 * at + 0.3 * (1 - at) * math.sin(TAU * 16 * at * seconds)),
            lambda at: (1 - at) ** 1.5,
        ),
        0.004,
        0.01,
    )


@voice
def hiss(seconds, low, high):
    """Steady noise between two frequencies: air, spray, running water."""
    return _overlapping(_noise(seconds + OVERLAP, low, high))


@voice
def puff(seconds, low, high):
    """Noise that starts at once and dies away: a splash, a snip, a clap."""
    noise = _noise(seconds, low, high)
    return faded([sample * (1 - i / len(noise)) ** 2.5 for i, sample in enumerate(noise)], 0.004, 0)


@voice
def rub(seconds, strokes, low, high):
    """Noise that swells `strokes` times, every other stroke softer."""
    noise = _noise(seconds, low, high)
    swells = (math.sin(math.pi * strokes * i / len(noise)) for i in range(len(noise)))
    return [sample * swell**2 * (1 if swell > 0 else 0.7) for sample, swell in zip(noise, swells)]


@voice
def whoosh(seconds, *pitches):
    """Wind that swells once while its pitch glides."""
    chance, size, low, band, samples = random.Random(0), count(seconds), 0.0, 0.0, []
    for i in range(size):
        tuning = TAU * _along(pitches, i / size) / RATE
        band += tuning * (chance.uniform(-1, 1) - low - 0.5 * band)
        low += tuning * band
        samples.append(low * math.sin(math.pi * i / size) ** 2)
    return samples


@voice
def motor(seconds, pitch, wobble=5, depth=0.02):
    """A hum whose pitch wavers `wobble` times a second."""
    size, phase, samples = count(seconds + OVERLAP), 0.0, []
    wave = [sum(math.sin(n * TAU * i / 1024) / n for n in range(1, 9)) for i in range(1024)]
    for i in range(size):
        phase += 1024 * pitch * (1 + depth * math.sin(TAU * wobble * i / RATE)) / RATE
        samples.append(wave[int(phase) % 1024])
    # Whole cycles meet in phase where a loop overlaps, so these ends fade in a straight line.
    return faded(samples, OVERLAP, OVERLAP)


@voice
def bubbles(seconds, rate, low, high):
    """`rate` bubbles a second. A few are a gurgle; a hundred are running water."""

    def bubble(chance):
        pitch = low * (high / low) ** chance.random()
        return pop(0, pitch, pitch * chance.uniform(1.3, 1.9), chance.uniform(25, 50) / pitch)

    return _scattered(seconds, rate, bubble)


@voice
def crackle(seconds, rate, low, high):
    """`rate` dry grains a second: crunching, rattling, clapping."""
    noise, size = _noise(1, low, high), count(0.045)

    def grain(chance):
        start = chance.randrange(len(noise) - size)
        return faded([noise[start + i] * (1 - i / size) ** 3 for i in range(size)], 0.001, 0)

    return _scattered(seconds, rate, grain)
