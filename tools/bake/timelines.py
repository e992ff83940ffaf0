"""Sums a rig's tracks into the keys of the skeleton file: y up, angles counter-clockwise."""

import math

from rig import Animation, Bone, Rig, matching
from tracks import CHANNELS, Track

LEAST_SAMPLES = 48
SAMPLES_PER_KEY = 6
BONE_TIMELINES = {"turn": "rotate", "move": "translate", "scale": "scale"}


def angle(bone: Bone, turn: float) -> float:
    return round(turn if bone.mirror else -turn, 2)


def offset(rig: Rig, bone: Bone, move: tuple[float, ...]) -> tuple[float, float]:
    return rig.scale * (-move[0] if bone.mirror else move[0]), rig.scale * -move[1]


def animations(rig: Rig) -> dict:
    """Each animation keys whatever any of them changes, so nothing of the one before it sticks."""
    changed = {("turn", "root")}  # Gives even an empty animation its length.
    for animation in rig.animations.values():
        for track in animation.tracks:
            names = rig.slots if CHANNELS[track.channel].of_slot else rig.bones
            changed |= {(track.channel, name) for name in matching(track.target, names)}
    return {name: _animation(rig, animation, sorted(changed)) for name, animation in rig.animations.items()}


def _animation(rig: Rig, animation: Animation, changed: list[tuple[str, str]]) -> dict:
    def tracks(channel: str, name: str) -> list[Track]:
        return [t for t in animation.tracks if t.channel == channel and matching(t.target, [name])]

    bones, slots = {}, {}
    for channel, name in changed:
        if channel == "show":
            keys = _attachment_keys(tracks("show", name), rig.slots[name].shown)
            timeline, owner = "attachment", slots
        elif channel in BONE_TIMELINES:
            keys = _bone_keys(rig, rig.bones[name], channel, tracks(channel, name))
            timeline, owner = BONE_TIMELINES[channel], bones
        else:
            keys = _color_keys(tracks("tint", name), tracks("fade", name))
            timeline, owner = "color", slots
        owner.setdefault(name, {})[timeline] = [
            {"time": round(moment * animation.length, 5), **key} for moment, key in keys]
    return {"bones": bones, "slots": slots}


def _attachment_keys(tracks: list[Track], usual: str | None) -> list[tuple[float, dict]]:
    # A steady choice such as eyes=sad lies under a changing one such as a blink, whatever their order.
    tracks = sorted(tracks, key=lambda track: len(track.keys) > 2)
    keys = []
    for moment in sorted({0, *(moment for track in tracks for moment in track.moments())}):
        shown = [usual, *(name for track in tracks if (name := track.shown_at(moment)) != ".")][-1]
        key = {"name": None if shown == "none" else shown}
        if not keys or keys[-1][1] != key:
            keys.append((moment, key))
    return keys


def _bone_keys(rig: Rig, bone: Bone, channel: str, tracks: list[Track]) -> list[tuple[float, dict]]:
    def key(moment: float) -> dict:
        value = _combined(channel, tracks, moment)
        if channel == "turn":
            return {"angle": angle(bone, value[0])}
        x, y = offset(rig, bone, value) if channel == "move" else value
        return {"x": round(x, 4), "y": round(y, 4)}

    return _sampled(tracks, key)


def _color_keys(tints: list[Track], fades: list[Track]) -> list[tuple[float, dict]]:
    def key(moment: float) -> dict:
        color = _combined("tint", tints, moment) + _combined("fade", fades, moment)
        return {"color": bytes(round(255 * min(1, max(0, part))) for part in color).hex()}

    return _sampled(tints + fades, key)


def _combined(channel: str, tracks: list[Track], moment: float) -> tuple[float, ...]:
    values = [track.value_at(moment) for track in tracks]
    return tuple((math.prod if rest else sum)(value[axis] for value in values)
                 for axis, rest in enumerate(CHANNELS[channel].rest))


def _sampled(tracks: list[Track], key) -> list[tuple[float, dict]]:
    """Eased tracks do not add up to one curve, so their sum is given as close linear keys."""
    count = max([LEAST_SAMPLES, *(SAMPLES_PER_KEY * t.repeats * (len(t.keys) - 1) for t in tracks)])
    keys = [key(step / count) for step in range(count + 1)]
    return [(step / count, keys[step]) for step in range(count + 1)
            if step in (0, count) or not keys[step - 1] == keys[step] == keys[step + 1]]
