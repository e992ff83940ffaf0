"""NAME.json, NAME.atlas and NAME.atlas.png for each NAME.rig."""

import functools
import json
from collections.abc import Iterable
from pathlib import Path

import render
import rig as rigs
import timelines
from atlas import Atlas, Region
from job import BakeError, Job, code_digest, digest
from rig import Attachment, Bone, Rig
from sheets import Library

CODE = code_digest("atlas", "rig", "skeletons", "timelines", "tracks")


class Skeleton:
    """A rig as the game reads it: `data` is the JSON document."""

    def __init__(self, rig: Rig):
        self.rig = rig
        self._region_names: dict[Region, str] = {}
        self.data = {
            "bones": [self._bone(name, bone) for name, bone in rig.bones.items()],
            "slots": [{"name": name, "bone": slot.bone, "color": "ffffffff",
                       **({"attachment": slot.shown} if slot.shown else {})} for name, slot in rig.slots.items()],
            "skins": {"default": {
                name: {key: self._attachment(rig.bones[slot.bone], part) for key, part in slot.attachments.items()}
                for name, slot in rig.slots.items()}},
            "animations": timelines.animations(rig),
        }
        self.atlas = Atlas({name: region for region, name in self._region_names.items()})

    def _bone(self, name: str, bone: Bone) -> dict:
        if bone.parent:
            x, y = self._between(self.rig.bones[bone.parent].pivot, bone.pivot)
        else:
            x, y = self._between(self.rig.origin, bone.pivot)
            x, y = x + self.rig.position[0], y + self.rig.position[1]
        dx, dy = timelines.offset(self.rig, bone, bone.move)
        return {"name": name, **({"parent": bone.parent} if bone.parent else {}),
                "x": round(x + dx, 2), "y": round(y + dy, 2), "rotation": timelines.angle(bone, bone.turn),
                "scaleX": bone.scale[0], "scaleY": bone.scale[1]}

    def _attachment(self, bone: Bone, part: Attachment) -> dict:
        color = self.rig.colors.get(part.color, part.color)
        if not color.startswith("#"):
            raise BakeError(f'{self.rig.path}: unknown color "{color}"')
        width, height = (max(1, round(side * self.rig.scale)) for side in part.box[2:])
        region = Region(part.symbol, color, part.mirror, width, height)
        name = self._region_names.setdefault(region, f"{part.symbol.element.get('id')}-{len(self._region_names)}")
        x, y = self._between(bone.pivot, part.box.centre)
        return {"path": name, "x": round(x, 2), "y": round(y, 2), "rotation": timelines.angle(bone, part.turn),
                "scaleX": 1, "scaleY": 1, "width": width, "height": height}

    def _between(self, start: tuple[float, float], end: tuple[float, float]) -> tuple[float, float]:
        return self.rig.scale * (end[0] - start[0]), self.rig.scale * (start[1] - end[1])


def jobs(source: Path) -> Iterable[Job]:
    library = Library(source)
    for path in sorted(source.rglob("*.rig")):
        if path.parent != source / rigs.BASE_FOLDER and not path.name.startswith("_"):
            rig = rigs.read(path, source, library)
            names = [path.stem + ending for ending in (".json", ".atlas", ".atlas.png")]
            fingerprint = digest(CODE, *rig.texts, render.fingerprint(library, rig.symbols()))
            yield Job(names, fingerprint, functools.partial(_write, rig, library, names), str(path))


def _write(rig: Rig, library: Library, names: list[str], out: Path) -> None:
    data, atlas, page = names
    skeleton = Skeleton(rig)
    (out / data).write_text(json.dumps(skeleton.data, separators=(",", ":")))
    (out / atlas).write_text(skeleton.atlas.text(page))
    (out / page).write_bytes(skeleton.atlas.png(library))
