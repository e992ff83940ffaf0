"""Packs the parts of a skeleton into one page."""

from typing import NamedTuple

import render
from geometry import Box, view_box
from sheets import Definition, Library

PADDING = 2
USUAL_WIDTH = 1024


class Region(NamedTuple):
    symbol: Definition
    color: str
    mirror: bool
    width: int
    height: int

    def markup(self, x: float, y: float) -> str:
        """Draws it with its top left corner at x, y."""
        box = view_box(self.symbol.element)
        flip = f' transform="translate({2 * box.centre[0]:g}) scale(-1 1)"' if self.mirror else ""
        return (f'<svg x="{x}" y="{y}" width="{self.width}" height="{self.height}" viewBox="{box}" '
                f'preserveAspectRatio="none"><use href="#{render.drawing_id(self.symbol)}" '
                f'color="{self.color}"{flip}/></svg>')


class Atlas:
    def __init__(self, regions: dict[str, Region]):
        self.regions = regions
        self.places: dict[str, tuple[int, int]] = {}
        limit = max([USUAL_WIDTH, *(region.width + 2 * PADDING for region in regions.values())])
        x = y = right = bottom = PADDING
        for name, region in sorted(regions.items(), key=lambda item: -item[1].height):
            if x + region.width + PADDING > limit:
                x, y = PADDING, bottom
            self.places[name] = (x, y)
            x += region.width + PADDING
            right, bottom = max(right, x), max(bottom, y + region.height + PADDING)
        self.size = (right, bottom)

    def text(self, page: str) -> str:
        lines = [page, "size: {},{}".format(*self.size)]
        for name, region in self.regions.items():
            lines += [name, "  xy: {}, {}".format(*self.places[name]), f"  size: {region.width}, {region.height}"]
        return "\n".join(lines) + "\n"

    def definitions(self, library: Library) -> str:
        return render.definitions(library, [region.symbol for region in self.regions.values()])

    def png(self, library: Library) -> bytes:
        parts = "".join(region.markup(*self.places[name]) for name, region in self.regions.items())
        return render.png(self.definitions(library) + parts, Box(0, 0, *self.size), self.size)
