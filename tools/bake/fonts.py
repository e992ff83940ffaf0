"""Open fonts from the system, copied under the names that the game asks for."""

from collections.abc import Iterable
from pathlib import Path

from job import BakeError, Job

FONT_FOLDER = Path("/usr/share/fonts/truetype")
FONTS = {
    "GROBOLD.ttf": ("comfortaa/Comfortaa-Bold.ttf", "fonts-comfortaa"),
    "arial.ttf": ("liberation/LiberationSans-Regular.ttf", "fonts-liberation"),
    "ARLRDBD.TTF": ("quicksand/Quicksand-Bold.ttf", "fonts-quicksand"),
}


def jobs(source: Path) -> Iterable[Job]:
    for name, (file, package) in FONTS.items():
        path = FONT_FOLDER / file
        if not path.exists():
            raise BakeError(f"{path}: missing; install {package}")
        yield _copy(name, path.read_bytes())


def _copy(name: str, content: bytes) -> Job:
    return Job([name], content, lambda out: (out / name).write_bytes(content))
