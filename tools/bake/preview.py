"""A labelled contact sheet, for looking at sources while drawing them."""

import base64
import struct
import zlib
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from html import escape
from pathlib import Path

import render
import rig as rigs
from geometry import Box, bounds
from job import BakeError
from pictures import Picture, all_pictures
from poses import Pose
from sheets import Library
from skeletons import Skeleton

PAGE_WIDTH = 1600
LARGEST_TILE = 400
GAP = 14
LABEL_HEIGHT = 32
LETTER_WIDTH = 7
SCREEN_WIDTH = 768
LARGEST_POSE = 280
POSE_MOMENTS = (0.25, 0.5, 0.75)


@dataclass
class Tile:
    name: str
    note: str
    size: tuple[int, int]
    png: bytes


def draw(source: Path, subject: Path, out: Path, workers: int) -> None:
    def chosen(path: Path) -> bool:
        return path.resolve().is_relative_to(subject.resolve())

    library = Library(source)
    with ThreadPoolExecutor(workers) as pool:
        tiles = list(pool.map(_picture_tile, [p for p in all_pictures(library) if chosen(p.path)]))
        for path in filter(chosen, sorted(source.rglob("*.rig"))):
            tiles += _rig_tiles(Skeleton(rigs.read(path, source, library)), library, pool)
    if not tiles:
        raise BakeError(f"{subject}: nothing to show")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(_page(tiles))


def _picture_tile(picture: Picture) -> Tile:
    note = "{} x {}".format(*picture.size)
    try:
        if sides := cut_sides(picture):
            print(f"{picture.path}: warning: {picture.names[0]} is cut off: {', '.join(sides)}")
            note += " CUT"
        return Tile(picture.names[0], note, picture.size, picture.png())
    except ValueError as fault:
        raise BakeError(f"{picture.path}: {picture.names[0]}: {fault}") from fault


def _rig_tiles(skeleton: Skeleton, library: Library, pool: ThreadPoolExecutor) -> list[Tile]:
    """The setup pose, labelled with its box, and a few moments of each animation. A cross marks the origin."""
    setup = Pose(skeleton)
    x, y, width, height = setup.box
    poses = [(skeleton.rig.path.name, f"x {x:.0f}..{x + width:.0f}, y {-y - height:.0f}..{-y:.0f}", setup)]
    for name, animation in skeleton.rig.animations.items():
        times = [moment * animation.length + 1e-4 for moment in POSE_MOMENTS]
        poses += [(name, f"{time:.2f} s", Pose(skeleton, name, time)) for time in times]
    corners = [corner for *_, pose in poses
               for corner in (pose.box[:2], (pose.box.x + pose.box.width, pose.box.y + pose.box.height))]
    frame = bounds([(0, 0), *corners]).grown(10)
    scale = min(1, LARGEST_POSE / max(frame[2:]))
    size = (round(frame.width * scale), round(frame.height * scale))
    definitions = skeleton.atlas.definitions(library)
    cross = f'<path d="M-16 0H16M0 -16V16" stroke="#FF2040" stroke-width="{2 / scale}"/>'

    def tile(name: str, note: str, pose: Pose) -> Tile:
        return Tile(name, note, size, render.png(definitions + pose.markup + cross, frame, size))

    return list(pool.map(tile, *zip(*poses)))


def cut_sides(picture: Picture) -> list[str]:
    """The sides at which the drawing goes on outside its box."""
    if picture.size[0] >= SCREEN_WIDTH or "data-bleed" in picture.definition.element.attrib:
        return []
    x, y, width, height = picture.box.grown(1)
    frame = picture.box.grown(4)
    ring = f"M{x} {y}h{width}v{height}h{-width}Z M{frame.x} {frame.y}h{frame.width}v{frame.height}H{frame.x}Z"
    body = (f'<clipPath id="ring"><path clip-rule="evenodd" d="{ring}"/></clipPath>'
            f'<g clip-path="url(#ring)">{picture.body()}</g>')

    def has_ink(box: Box) -> bool:
        return not _is_blank(render.png(body, box, (round(box.width), round(box.height))))

    if not has_ink(frame):
        return []
    strips = {"left": Box(x - 3, y, 3, height), "right": Box(x + width, y, 3, height),
              "top": Box(x, y - 3, width, 3), "bottom": Box(x, y + height, width, 3)}
    return [side for side, strip in strips.items() if has_ink(strip)]


def _is_blank(png: bytes) -> bool:
    """Rows of clear pixels are zeros under every PNG filter, so there is no need to undo it."""
    height, = struct.unpack_from(">I", png, 20)
    packed, at = b"", 8
    while at < len(png):
        length, kind = struct.unpack_from(">I4s", png, at)
        if kind == b"IDAT":
            packed += png[at + 8:at + 8 + length]
        at += length + 12
    rows = bytearray(zlib.decompress(packed))
    del rows[::len(rows) // height]
    return rows.count(0) == len(rows)


def _page(tiles: list[Tile]) -> bytes:
    parts = []
    x = y = bottom = GAP
    for tile in tiles:
        scale = min(1, LARGEST_TILE / max(tile.size))
        width, height = (side * scale for side in tile.size)
        room = max(width, LETTER_WIDTH * max(len(tile.name), len(tile.note)))
        if x + room > PAGE_WIDTH:
            x, y = GAP, bottom
        place = f'y="{LABEL_HEIGHT}" width="{width}" height="{height}"'
        parts.append(f'<g transform="translate({round(x)} {round(y)})"><text y="12">{escape(tile.name)}</text>'
                     f'<text y="26">{escape(tile.note)}</text><rect {place} fill="#93A5B5"/>'
                     f'<image {place} href="data:image/png;base64,{base64.b64encode(tile.png).decode()}"/></g>')
        x += room + GAP
        bottom = max(bottom, y + LABEL_HEIGHT + height + GAP)
    body = (f'<rect width="{PAGE_WIDTH}" height="{bottom + 1}" fill="#74889B"/>'
            f'<g font-family="Liberation Sans" font-size="12" fill="#FFFFFF">{"".join(parts)}</g>')
    return render.png(body, Box(0, 0, PAGE_WIDTH, round(bottom)), (PAGE_WIDTH, round(bottom)))
