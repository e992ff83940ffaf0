"""Mono samples as lists of floats, and the programs that make and encode them."""

import math
import subprocess
import tempfile
from array import array
from pathlib import Path

RATE = 44100
SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
SYNTHESIZER = ["fluidsynth", "-niq", "-C0", "-g0.5", "-o", "synth.dynamic-sample-loading=1"]
SOX = ["sox", "-R", "--single-threaded"]  # -R makes its noise repeatable.
RAW = ["-t", "f32", "-r", str(RATE), "-c", "1"]

Samples = list[float]


def count(seconds: float) -> int:
    return round(seconds * RATE)


def run(*command, data: bytes = b"") -> bytes:
    done = subprocess.run([str(word) for word in command], input=data, capture_output=True)
    if done.returncode != 0:
        raise ValueError(f"{command[0]}: {(done.stderr or done.stdout).decode().strip()}")
    return done.stdout


def sox(source: list, effects: str = "") -> Samples:
    """Reads sox's input `source` through `effects`."""
    return array("f", run(*SOX, *source, *RAW, "-", *effects.split())).tolist()


def play_abc(tune: str) -> Samples:
    """Plays a tune in ABC notation on the General MIDI instruments."""
    with tempfile.TemporaryDirectory() as folder:
        abc, midi, wave = (Path(folder, f"tune.{kind}") for kind in ("abc", "mid", "wav"))
        abc.write_text(tune)
        report = run("abc2midi", abc, "-o", midi).decode()
        if "Error" in report or "Warning" in report:
            raise ValueError(" ".join(report.splitlines()))
        run(*SYNTHESIZER, "-r", RATE, "-O", "float", "-F", wave, SOUND_FONT, midi)
        return sox([wave], "highpass 60 lowpass 8000")


def write_mp3(samples: Samples, path: Path) -> None:
    # Only at a variable bit rate does sox note the encoder's padding, which a player must skip to loop without a gap.
    run(*SOX, *RAW, "-", "-C", "-4.2", "-t", "mp3", path, data=array("f", samples).tobytes())


def peak(samples: Samples) -> float:
    return max(map(abs, samples), default=0.0)


def loudness(samples: Samples) -> float:
    """The RMS level of the loudest fifth of a second."""
    step, steps = count(0.05), 4
    energy = [math.hypot(*samples[i : i + step]) ** 2 for i in range(0, len(samples), step)]
    loudest = max((sum(energy[i : i + steps]) for i in range(len(energy))), default=0.0)
    return math.sqrt(loudest / (step * steps))


def levelled(samples: Samples, level: float, ceiling: float = math.inf) -> Samples:
    """Brings the loudness to `level`, or as near as keeps every sample under `ceiling`."""
    if peak(samples) == 0:
        raise ValueError("the sound is silent")
    gain = min(level / loudness(samples), ceiling / peak(samples))
    return [sample * gain for sample in samples]


def mix_into(track: Samples, samples: Samples, start: int, gain: float = 1.0) -> None:
    """Adds `samples` from index `start` on; the track grows to hold them."""
    end = start + len(samples)
    track.extend([0.0] * (end - len(track)))
    track[start:end] = [old + new * gain for old, new in zip(track[start:end], samples)]


def fitted(samples: Samples, seconds: float) -> Samples:
    """Cuts or pads to the given length."""
    size = count(seconds)
    return samples[:size] + [0.0] * (size - len(samples))


def faded(samples: Samples, rise: float, fall: float) -> Samples:
    result = list(samples)
    up, down = (min(count(seconds), len(result)) for seconds in (rise, fall))
    for i in range(up):
        result[i] *= i / up
    for i in range(down):
        result[-1 - i] *= i / down
    return result


def looped(samples: Samples, seconds: float) -> Samples:
    """Folds what rings on after `seconds` back onto the start, so that the end runs into the beginning."""
    size = count(seconds)
    loop = fitted(samples, seconds)
    for start in range(size, len(samples), size):
        mix_into(loop, samples[start : start + size], 0)
    return loop
