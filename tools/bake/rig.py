"""Reads a rig file (docs/assets.md). Everything here is in the drawing's coordinates: y down, turns clockwise."""

import re
import shlex
from dataclasses import dataclass, field
from fnmatch import fnmatchcase
from pathlib import Path

from geometry import Box, view_box
from job import BakeError
from sheets import Definition, Library
from tracks import CHANNELS, Track, pair, parse_track

BASE_FOLDER = Path("common/rigs")
COMMENT = re.compile(r"(^|\s)#(\s.*|$)")
MOTION_USE = re.compile(r"(?P<name>[\w-]+)(\*(?P<repeats>[1-9]\d*))?(@(?P<strength>-?[\d.]+))?")


@dataclass
class Bone:
    parent: str | None
    pivot: tuple[float, float]
    mirror: bool = False
    turn: float = 0
    move: tuple[float, float] = (0, 0)
    scale: tuple[float, float] = (1, 1)


@dataclass
class Attachment:
    symbol: Definition
    box: Box
    color: str
    mirror: bool
    turn: float


@dataclass
class Slot:
    bone: str
    attachments: dict[str, Attachment]
    shown: str | None


@dataclass
class Animation:
    length: float
    tracks: list[Track]


@dataclass
class Rig:
    path: Path
    origin: tuple[float, float] = (0, 0)  # This point of the drawing...
    position: tuple[float, float] = (0, 0)  # ...lies here in the skeleton's space.
    scale: float = 1
    colors: dict[str, str] = field(default_factory=dict)
    bones: dict[str, Bone] = field(default_factory=lambda: {"root": Bone(None, (0, 0))})
    slots: dict[str, Slot] = field(default_factory=dict)
    animations: dict[str, Animation] = field(default_factory=dict)
    texts: list[str] = field(default_factory=list)

    def symbols(self) -> list[Definition]:
        return [attachment.symbol for slot in self.slots.values() for attachment in slot.attachments.values()]


def matching(pattern: str, names) -> list[str]:
    return [name for name in names if fnmatchcase(name, pattern)]


def read(path: Path, source: Path, library: Library) -> Rig:
    reader = _Reader(Rig(path), source, library)
    reader.read(path)
    reader.check_tracks()
    return reader.rig


class _Reader:
    def __init__(self, rig: Rig, source: Path, library: Library):
        self.rig = rig
        self.source = source
        self.library = library
        self.files: list[Path] = []
        self.motions: dict[str, list[Track]] = {}
        self.open_tracks: list[Track] | None = None  # Takes the indented lines.
        self.removed: set[str] = set()

    def read(self, path: Path) -> None:
        self.files.append(path)
        self.rig.texts.append(path.read_text())
        for number, line in enumerate(self.rig.texts[-1].splitlines(), 1):
            try:
                self._read_line(COMMENT.sub("", line))
            except ValueError as fault:
                raise BakeError(f"{path}:{number}: {fault}") from fault
        self.files.pop()

    def check_tracks(self) -> None:
        for name, animation in self.rig.animations.items():
            for track in animation.tracks:
                known = self.rig.slots if CHANNELS[track.channel].of_slot else self.rig.bones
                targets = matching(track.target, known)
                if not targets and "*" not in track.target and track.target not in self.removed:
                    raise BakeError(f'{self.rig.path}: {name}: nothing called "{track.target}" to {track.channel}')
                for target in targets if track.channel == "show" else []:
                    for _, value in track.keys:
                        if value not in (".", "none", *known[target].attachments):
                            raise BakeError(f'{self.rig.path}: {name}: slot {target} has no "{value}"')

    def _read_line(self, line: str) -> None:
        if not line.strip():
            return
        command, *words = shlex.split(line)
        if line[0].isspace():
            if self.open_tracks is None:
                raise ValueError("an indented line must follow a motion or an animation")
            self.open_tracks.append(parse_track(command, words))
            return
        self.open_tracks = None
        handler = getattr(self, f"do_{command}", None)
        if not handler:
            raise ValueError(f'unknown command "{command}"')
        try:
            handler(*words)
        except TypeError as fault:
            raise ValueError(f'wrong arguments for "{command}"') from fault

    def do_include(self, name: str) -> None:
        for folder in (self.files[-1].parent, self.source / BASE_FOLDER):
            path = folder / f"{name}.rig"
            if path.exists() and path.resolve() not in map(Path.resolve, self.files):
                self.read(path)
                return
        raise ValueError(f'no rig "{name}" to include')

    def do_place(self, point: str, position: str = "0,0") -> None:
        self.rig.origin, self.rig.position = pair(point), pair(position)

    def do_scale(self, scale: str) -> None:
        self.rig.scale = float(scale)

    def do_color(self, *words: str) -> None:
        self.rig.colors.update(_settings(words))

    def do_bone(self, name: str, parent: str, pivot: str, *words: str) -> None:
        earlier = list(self.rig.bones)
        if parent not in (earlier[:earlier.index(name)] if name in earlier else earlier):
            raise ValueError(f'bone "{parent}" must come before "{name}"')
        self.rig.bones[name] = Bone(parent, pair(pivot), "mirror" in words)
        self.do_pose(name, *(word for word in words if word != "mirror"))

    def do_pose(self, pattern: str, *words: str) -> None:
        readers = {"turn": float, "move": pair, "scale": pair}
        for name in _existing(pattern, self.rig.bones):
            for key, value in _settings(words).items():
                if key not in readers:
                    raise ValueError(f'a bone has no "{key}"')
                setattr(self.rig.bones[name], key, readers[key](value))

    def do_slot(self, name: str, bone: str, *words: str) -> None:
        _existing(bone, self.rig.bones)
        attachments, options = self._attachments(bone, words)
        self.rig.slots[name] = Slot(bone, attachments, None if "hidden" in words else next(iter(attachments)))
        if neighbour := options.get("before") or options.get("after"):
            order = [other for other in self.rig.slots if other != name]
            order.insert(order.index(_existing(neighbour, order)[0]) + ("after" in options), name)
            self.rig.slots = {other: self.rig.slots[other] for other in order}

    def do_add(self, pattern: str, *words: str) -> None:
        for name in _existing(pattern, self.rig.slots):
            slot = self.rig.slots[name]
            slot.attachments.update(self._attachments(slot.bone, words)[0])

    def do_show(self, pattern: str, attachment: str) -> None:
        for name in _existing(pattern, self.rig.slots):
            slot = self.rig.slots[name]
            slot.shown = None if attachment == "none" else _existing(attachment, slot.attachments)[0]

    def do_remove(self, *patterns: str) -> None:
        for pattern in patterns:
            for name in _existing(pattern, self.rig.slots):
                del self.rig.slots[name]
                self.removed.add(name)

    def do_front(self, *patterns: str) -> None:
        for pattern in patterns:
            for name in _existing(pattern, self.rig.slots):
                self.rig.slots[name] = self.rig.slots.pop(name)

    def do_motion(self, name: str, *uses: str) -> None:
        self.motions[name] = self.open_tracks = self._tracks(uses)

    def do_animation(self, names: str, length: str, *uses: str) -> None:
        if float(length) <= 0:
            raise ValueError("an animation needs a length")
        self.open_tracks = self._tracks(uses)
        for name in names.split("|"):
            self.rig.animations[name] = Animation(float(length), self.open_tracks)

    def _tracks(self, uses: tuple[str, ...]) -> list[Track]:
        tracks = []
        for use in uses:
            match = MOTION_USE.fullmatch(use)
            if "=" in use:
                tracks.append(parse_track("show", use.split("=")))
            elif match and match["name"] in self.motions:
                repeats, strength = int(match["repeats"] or 1), float(match["strength"] or 1)
                tracks += [track.varied(repeats, strength) for track in self.motions[match["name"]]]
            else:
                raise ValueError(f'unknown motion "{use}"')
        return tracks

    def _attachments(self, bone: str, words: tuple[str, ...]) -> tuple[dict[str, Attachment], dict[str, str]]:
        options, symbols = {}, {}
        for word in words:
            key, _, value = word.partition("=")
            if key in ("color", "at", "width", "turn", "before", "after", "mirror", "hidden"):
                options[key] = value
            else:
                symbols[key] = value or key
        if not symbols:
            raise ValueError("a slot needs a symbol")
        mirror = self.rig.bones[bone].mirror != ("mirror" in options)
        attachments = {}
        for name, symbol_id in symbols.items():
            symbol = self.library.find(symbol_id, self.files[-1])
            color = options.get("color", symbol.element.get("data-color", "#FFFFFF"))
            attachments[name] = Attachment(symbol, _placed_box(symbol, options, mirror), color, mirror,
                                           float(options.get("turn", 0)))
        return attachments, options


def _placed_box(symbol: Definition, options: dict[str, str], mirror: bool) -> Box:
    box = view_box(symbol.element)
    x, y = box.centre
    x, y = pair(options["at"]) if "at" in options else (-x if mirror else x, y)
    width = float(options.get("width", box.width))
    height = width * box.height / box.width
    return Box(x - width / 2, y - height / 2, width, height)


def _settings(words: tuple[str, ...]) -> dict[str, str]:
    for word in words:
        if "=" not in word:
            raise ValueError(f'expected name=value, not "{word}"')
    return dict(word.split("=", 1) for word in words)


def _existing(pattern: str, names) -> list[str]:
    if found := matching(pattern, names):
        return found
    raise ValueError(f'"{pattern}" is none of: {" ".join(names)}')
