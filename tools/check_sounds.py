#!/usr/bin/env python3
"""Lists the baked sounds that are silent, clipped or much louder than the others.

Usage: check_sounds.py BUILD_ASSETS_DIR
"""

import statistics
import sys
from pathlib import Path

from bake import audio

SILENT = 0.02
CLIPPED = 0.99
LOUD = 1.6  # Times the median: about 4 dB.
MUSIC_SECONDS = 20  # Music is baked loud, because the game turns it down.


def faults(paths: list[Path]):
    effects = {}
    for path in paths:
        try:
            samples = audio.sox([path])
        except ValueError as error:
            yield f"{path.name}: unreadable ({error})"
            continue
        loudness = audio.loudness(samples)
        if loudness < SILENT:
            yield f"{path.name}: silent"
        elif len(samples) < audio.count(MUSIC_SECONDS):
            effects[path.name] = loudness
        if audio.peak(samples) >= CLIPPED:
            yield f"{path.name}: clipped"
    for name, loudness in effects.items():
        ratio = loudness / statistics.median(effects.values())
        if ratio > LOUD:
            yield f"{name}: {ratio:.1f} times as loud as the others"


def main() -> int:
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    paths = sorted(Path(sys.argv[1]).glob("*.mp3"))
    found = list(faults(paths)) if paths else [f"{sys.argv[1]}: no sounds"]
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
