"""Sound effects, from the recipes in `*.sounds` tables. docs/assets.md describes the format."""

import shlex
from collections.abc import Iterable
from dataclasses import dataclass
from pathlib import Path

import audio
import voices
from job import BakeError, Job, code_digest

LOUDNESS = 0.11
LOOP_LOUDNESS = 0.07  # What drones on is kept softer.
CEILING = 0.7
INAUDIBLE = 0.01  # Of the peak.


@dataclass(frozen=True)
class Recipe:
    name: str
    seconds: float | None  # None lets the sound ring out.
    loops: bool
    layers: str

    @staticmethod
    def parse(line: str) -> "Recipe":
        name, length, layers = (cell.strip() for cell in line.split("|"))
        seconds = None if length == "-" else float(length.removesuffix("loop"))
        return Recipe(name, seconds, length.endswith("loop"), layers)

    def bake(self, out: Path) -> None:
        track = []
        for layer in self.layers.split(" + "):
            self._add(track, shlex.split(layer))
        if self.loops:
            track = audio.looped(track, self.seconds)
        else:
            track = audio.fitted(track, self.seconds) if self.seconds else _trimmed(track)
            track = audio.faded(track, 0.002, min(0.2, 0.15 * len(track) / audio.RATE))
        track = audio.levelled(track, LOOP_LOUDNESS if self.loops else LOUDNESS, CEILING)
        audio.write_mp3(track, out / self.name)

    def _add(self, track: audio.Samples, words: list[str]) -> None:
        options = {"at": "0", "for": self.seconds or 0, "gain": 1}
        options |= dict(word.split("=") for word in words if "=" in word)
        voice, *arguments = (_value(word) for word in words if "=" not in word)
        if voice not in voices.VOICES:
            raise ValueError(f"there is no voice {voice}")
        samples = audio.levelled(voices.VOICES[voice](float(options["for"]), *arguments), 1)
        for start in options["at"].split(","):
            audio.mix_into(track, samples, audio.count(float(start)), float(options["gain"]))


def _value(word: str) -> float | str:
    try:
        return float(word)
    except ValueError:
        return word


def _trimmed(samples: audio.Samples) -> audio.Samples:
    floor = audio.peak(samples) * INAUDIBLE
    end = next(i for i in reversed(range(len(samples))) if abs(samples[i]) >= floor)
    return samples[:end] + [0.0] * audio.count(0.02)


def jobs(source: Path) -> Iterable[Job]:
    code = code_digest("sounds", "audio", "voices")
    for table in sorted(source.rglob("*.sounds")):
        for number, line in enumerate(table.read_text().splitlines(), 1):
            if not line.strip() or line.startswith("#"):
                continue
            try:
                recipe = Recipe.parse(line)
            except ValueError:
                raise BakeError(f"{table}:{number}: expected NAME | LENGTH | LAYERS") from None
            yield Job([recipe.name], f"{recipe}{code}", recipe.bake, f"{table}:{number}")
