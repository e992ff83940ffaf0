#!/usr/bin/env python3
"""Lists the assets that are asked for but not baked, and those that are baked but never asked for.

Usage: check_assets.py SOURCE_DIR BUILD_ASSETS_DIR

The code asks with string literals, and a particle file or an atlas that is asked for asks for its picture. In a
literal, %s stands for any other literal of the same file and %d for any number, unless `numbered` is given plain
bounds. So such a family passes if one of it is baked: the game's tests find the members that are missing.
"""

import plistlib
import re
import sys
from pathlib import Path

ASSET = re.compile(r".+\.(png|mp3|plist|json|atlas|ttf)", re.IGNORECASE)
NOT_ASSETS = {"store.json"}  # The player's progress.
NUMBER = re.compile(r"%\d*(d|zu)")
TOKEN = re.compile(
    r"""//[^\n]* | /\*.*?\*/ | '(?:\\.|[^\\'])'
      | numbered\(\s*"(?P<frames>[^"]*)",\s*(?P<first>\d+),\s*(?P<last>\d+)\)
      | "(?P<text>(?:\\.|[^\\"\n])*)"
    """,
    re.VERBOSE | re.DOTALL,
)


def literals(code: str):
    for token in TOKEN.finditer(code):
        if token["frames"]:
            yield from (token["frames"] % n for n in range(int(token["first"]), int(token["last"]) + 1))
        elif token["text"] is not None:
            yield token["text"]


def matching(name: str, words: set[str], baked: set[str]) -> set[str]:
    if "%" not in name:
        return {name} & baked
    any_word = "(?:" + "|".join(map(re.escape, words)) + ")"
    family = re.compile(NUMBER.sub(r"\\d+", re.escape(name)).replace("%s", any_word))
    return set(filter(family.fullmatch, baked))


def pictures_of(path: Path) -> list[str]:
    if path.suffix == ".plist":
        return [plistlib.loads(path.read_bytes())["textureFileName"]]
    if path.suffix == ".atlas":
        return [line for line in path.read_text().splitlines() if line.endswith(".png")]
    return []


def faults(source: Path, assets: Path):
    baked = {path.name for path in assets.iterdir()}
    asked = set()

    def ask(asker: Path, names, words=frozenset()):
        for name in sorted(names):
            found = matching(name, words, baked)
            asked.update(found)
            if not found:
                yield f"{name}: not baked, but {asker.name} asks for it"

    for path in sorted([*source.rglob("*.cpp"), *source.rglob("*.h")]):
        words = set(literals(path.read_text()))
        yield from ask(path, filter(ASSET.fullmatch, words - NOT_ASSETS), words)
    for name in sorted(asked):
        yield from ask(assets / name, pictures_of(assets / name))
    for name in sorted(baked - asked):
        yield f"{name}: baked, but nothing asks for it"


def main() -> int:
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    found = list(faults(Path(sys.argv[1]), Path(sys.argv[2])))
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
