"""Draws a baked skeleton at a moment of an animation, for the preview."""

import math

from geometry import Box, bounds
from skeletons import Skeleton

Matrix = tuple[float, float, float, float, float, float]
FLIP_Y: Matrix = (1, 0, 0, -1, 0, 0)


class Pose:
    """`markup` and `box` are in the skeleton's space with y turned down."""

    def __init__(self, skeleton: Skeleton, animation: str | None = None, time: float = 0):
        data = skeleton.data
        timelines = data["animations"].get(animation, {"bones": {}, "slots": {}})

        def key(kind: str, name: str, timeline: str, otherwise: dict) -> dict:
            keys = timelines[kind].get(name, {}).get(timeline, [])
            return [otherwise, *(k for k in keys if k["time"] <= time)][-1]

        world = {None: FLIP_Y}
        for bone in data["bones"]:
            name = bone["name"]
            move = key("bones", name, "translate", {"x": 0, "y": 0})
            scale = key("bones", name, "scale", {"x": 1, "y": 1})
            turn = key("bones", name, "rotate", {"angle": 0})
            world[name] = _placed(world[bone.get("parent")], bone["x"] + move["x"], bone["y"] + move["y"],
                                  bone["rotation"] + turn["angle"],
                                  bone["scaleX"] * scale["x"], bone["scaleY"] * scale["y"])

        self.markup = ""
        corners = []
        for slot in data["slots"]:
            shown = key("slots", slot["name"], "attachment", {"name": slot.get("attachment")})["name"]
            if not shown:
                continue
            part = data["skins"]["default"][slot["name"]][shown]
            matrix = _placed(world[slot["bone"]], part["x"], part["y"], part["rotation"], 1, -1)
            right, bottom = part["width"] / 2, part["height"] / 2
            opacity = int(key("slots", slot["name"], "color", slot)["color"][6:], 16) / 255
            self.markup += (f'<g transform="matrix{matrix}" opacity="{opacity}">'
                            f'{skeleton.atlas.regions[part["path"]].markup(-right, -bottom)}</g>')
            corners += [_applied(matrix, x, y) for x in (-right, right) for y in (-bottom, bottom)]
        self.box: Box = bounds(corners)


def _applied(matrix: Matrix, x: float, y: float) -> tuple[float, float]:
    a, b, c, d, e, f = matrix
    return a * x + c * y + e, b * x + d * y + f


def _placed(parent: Matrix, x: float, y: float, degrees: float, scale_x: float, scale_y: float) -> Matrix:
    cos, sin = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    turned = (*parent[:4], 0, 0)
    return (*_applied(turned, cos * scale_x, sin * scale_x), *_applied(turned, -sin * scale_y, cos * scale_y),
            *_applied(parent, x, y))
