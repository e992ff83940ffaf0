"""Particle effects, from the rows of `*.particles` tables. docs/assets.md describes the format."""

import plistlib
from collections.abc import Iterable
from functools import partial
from pathlib import Path

from job import BakeError, Job

# A setting is "value" or "value~variance", and fills these keys.
SPREADS = {
    "life": ("particleLifespan", "particleLifespanVariance"),
    "angle": ("angle", "angleVariance"),
    "speed": ("speed", "speedVariance"),
    "outward": ("radialAcceleration", "radialAccelVariance"),
    "swirl": ("tangentialAcceleration", "tangentialAccelVariance"),
    "size": ("startParticleSize", "startParticleSizeVariance"),
    "end_size": ("finishParticleSize", "finishParticleSizeVariance"),
    "turn": ("rotationStart", "rotationStartVariance"),
    "end_turn": ("rotationEnd", "rotationEndVariance"),
}
# A setting is "x,y".
PAIRS = {"gravity": ("gravityx", "gravityy"), "area": ("sourcePositionVariancex", "sourcePositionVariancey")}

DEFAULTS = (
    dict.fromkeys(SPREADS, "0")
    | dict.fromkeys(PAIRS, "0,0")
    | {"time": "endless", "end_size": "-1", "color": "FFFFFF", "alpha": "1,0"}
)
SETTINGS = {*DEFAULTS, "rate", "picture"}


def _spread(setting: str, default: str = "0") -> tuple[str, str]:
    value, _, variance = setting.partition("~")
    return value, variance or default


def _colours(settings: dict[str, str]) -> dict[str, float]:
    colour, variance = map(bytes.fromhex, _spread(settings["color"], "000000"))
    keys = {}
    for end, alpha in zip(("start", "finish"), settings["alpha"].split(",")):
        keys |= {f"{end}ColorAlpha": float(alpha), f"{end}ColorVarianceAlpha": 0.0}
        for i, channel in enumerate(("Red", "Green", "Blue")):
            keys[f"{end}Color{channel}"] = round(colour[i] / 255, 3)
            keys[f"{end}ColorVariance{channel}"] = round(variance[i] / 255, 3)
    return keys


def _emitter(settings: dict[str, str]) -> dict:
    keys = _colours(settings)
    for name, pair in SPREADS.items():
        keys.update(zip(pair, map(float, _spread(settings[name]))))
    for name, pair in PAIRS.items():
        keys.update(zip(pair, map(float, settings[name].split(","))))
    rate = float(settings["rate"])
    duration = -1.0 if settings["time"] == "endless" else float(settings["time"])
    longest_life = keys["particleLifespan"] + keys["particleLifespanVariance"]
    return keys | {
        "duration": duration,
        "emissionRate": rate,
        "maxParticles": round(rate * (longest_life if duration < 0 else min(duration, longest_life))) + 1,
        "emitterType": 0,
        "blendFuncDestination": 771,  # Normal blending: added light would not show on pastel scenery.
        "textureFileName": f"particle_{settings['picture']}.png",
    }


def _write(name: str, plist: bytes, out: Path) -> None:
    (out / name).write_bytes(plist)


def jobs(source: Path) -> Iterable[Job]:
    for table in sorted(source.rglob("*.particles")):
        rows = {"-": DEFAULTS}
        for number, line in enumerate(table.read_text().splitlines(), 1):
            if not line.strip() or line.startswith("#"):
                continue
            try:
                name, base, *words = line.split()
                rows[name] = rows[base] | dict(word.split("=") for word in words)
                if unknown := rows[name].keys() - SETTINGS:
                    raise ValueError(f"unknown setting {min(unknown)}")
                if name.endswith(".plist"):
                    plist = plistlib.dumps(_emitter(rows[name]))
                    yield Job([name], plist, partial(_write, name, plist), f"{table}:{number}")
            except KeyError as missing:
                raise BakeError(f"{table}:{number}: {missing} is not defined") from None
            except ValueError as fault:
                raise BakeError(f"{table}:{number}: {fault}") from None
