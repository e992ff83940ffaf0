"""Numbers and boxes in SVG attributes."""

import re
from typing import NamedTuple
from xml.etree.ElementTree import Element

NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
PATH_ARGUMENTS = {"m": 2, "l": 2, "t": 2, "h": 1, "v": 1, "q": 4, "s": 4, "c": 6, "a": 7}


class Box(NamedTuple):
    x: float
    y: float
    width: float
    height: float

    def __str__(self) -> str:
        return " ".join(f"{value:g}" for value in self)

    @property
    def centre(self) -> tuple[float, float]:
        return self.x + self.width / 2, self.y + self.height / 2

    def grown(self, margin: float) -> "Box":
        return Box(self.x - margin, self.y - margin, self.width + 2 * margin, self.height + 2 * margin)


def numbers(text: str) -> list[float]:
    return [float(number) for number in NUMBER.findall(text)]


def bounds(points: list[tuple[float, float]]) -> Box:
    xs, ys = zip(*points or [(0, 0)])
    return Box(min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys))


def view_box(symbol: Element) -> Box:
    values = numbers(symbol.get("viewBox", ""))
    if len(values) != 4 or min(values[2:]) <= 0:
        raise ValueError(f'{symbol.get("data-file") or symbol.get("id")} needs viewBox="x y width height"')
    return Box(*values)


def size_of(element: Element, box: Box) -> tuple[float, float]:
    """The element's width and height; one that is left out follows from the box."""
    width, height = float(element.get("width", 0)), float(element.get("height", 0))
    scale = width / box.width or height / box.height or 1
    return width or box.width * scale, height or box.height * scale


def thickness(shape: Element) -> float:
    """Roughly the shorter side of a shape's box."""
    if shape.tag == "path":
        return min(bounds(_path_points(shape.get("d", "")))[2:])
    if shape.tag == "polygon":
        values = numbers(shape.get("points", ""))
        return min(bounds(list(zip(values[::2], values[1::2])))[2:])
    if shape.tag == "rect":
        return min(float(shape.get(side, 0)) for side in ("width", "height"))
    return 2 * min(float(shape.get(radius, shape.get("r", 0))) for radius in ("rx", "ry"))


def _path_points(data: str) -> list[tuple[float, float]]:
    """End points and control points, which is near enough to tell a path's size."""
    points = []
    x = y = 0.0
    for command, text in re.findall(r"([mlthvqsca])([^mlthvqscaz]*)", data, re.IGNORECASE):
        kind, values = command.lower(), numbers(text)
        count = PATH_ARGUMENTS[kind]
        for start in range(0, len(values) - count + 1, count):
            step = values[start:start + count]
            left, top = (x, y) if command.islower() else (0, 0)
            if kind == "h":
                step = [step[0], y - top]
            elif kind == "v":
                step = [x - left, step[0]]
            elif kind == "a":
                points.append((x + step[0], y + step[1]))
                step = step[5:]
            points += [(left + dx, top + dy) for dx, dy in zip(step[::2], step[1::2])]
            x, y = points[-1]
    return points
