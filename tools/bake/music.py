"""Background music: `NAME.abc` becomes the loop `NAME.mp3`."""

import re
from collections.abc import Iterable
from functools import partial
from pathlib import Path

import audio
from job import Job, code_digest

# The game plays music at a tenth or a fifth of full volume, so it is baked as loud as it cleanly goes.
CEILING = 0.88


def _seconds(tune: str) -> float:
    """The length of a tune that writes out every bar and gives its tempo in crotchets."""
    beats = int(re.search(r"^M:(\d+)/4$", tune, re.M)[1])
    tempo = int(re.search(r"^Q:1/4=(\d+)$", tune, re.M)[1])
    first_voice = re.split(r"^V:.*$", tune, flags=re.M)[1]
    return first_voice.count("|") * beats * 60 / tempo


def _bake(tune: str, name: str, out: Path) -> None:
    loop = audio.looped(audio.play_abc(tune), _seconds(tune))
    audio.write_mp3(audio.levelled(loop, 1, CEILING), out / name)


def jobs(source: Path) -> Iterable[Job]:
    code = code_digest("music", "audio")
    for path in sorted(source.rglob("*.abc")):
        tune, name = path.read_text(), f"{path.stem}.mp3"
        yield Job([name], tune + code, partial(_bake, tune, name), str(path))
