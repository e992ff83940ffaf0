"""One line of a motion: how one property of a bone or a slot changes through a cycle."""

import bisect
from collections.abc import Callable
from dataclasses import dataclass, replace
from typing import NamedTuple


def pair(text: str) -> tuple[float, float]:
    """Reads "x,y", or one number that stands for both."""
    first, _, second = text.partition(",")
    return float(first), float(second or first)


def _tint(text: str) -> tuple[float, ...]:
    red, green, blue = bytes.fromhex(text.removeprefix("#"))
    return red / 255, green / 255, blue / 255


class Channel(NamedTuple):
    of_slot: bool
    read: Callable
    rest: tuple  # Tracks add up where this is 0, and multiply where it is 1.


CHANNELS = {
    "turn": Channel(False, lambda text: (float(text),), (0,)),
    "move": Channel(False, pair, (0, 0)),
    "scale": Channel(False, pair, (1, 1)),
    "tint": Channel(True, _tint, (1, 1, 1)),
    "fade": Channel(True, lambda text: (float(text),), (1,)),
    "show": Channel(True, str, ()),
}


@dataclass(frozen=True)
class Track:
    channel: str
    target: str
    keys: list[tuple]  # (phase, value), from phase 0 to phase 1.
    repeats: int = 1
    strength: float = 1

    def varied(self, repeats: int, strength: float) -> "Track":
        return replace(self, repeats=self.repeats * repeats, strength=self.strength * strength)

    def moments(self) -> list[float]:
        """When its keys fall, as fractions of the animation."""
        return [(cycle + phase) / self.repeats for cycle in range(self.repeats) for phase, _ in self.keys]

    def shown_at(self, moment: float) -> str:
        return [value for phase, value in self.keys if phase <= self._phase(moment) + 1e-6][-1]

    def value_at(self, moment: float) -> tuple[float, ...]:
        phases = [phase for phase, _ in self.keys]
        axes = zip(*(value for _, value in self.keys))
        return tuple(rest + self.strength * (_smooth(phases, values, self._phase(moment)) - rest)
                     for rest, values in zip(CHANNELS[self.channel].rest, axes))

    def _phase(self, moment: float) -> float:
        return 1 if moment >= 1 else (moment * self.repeats + 1e-9) % 1


def parse_track(channel: str, words: list[str]) -> Track:
    if channel not in CHANNELS or len(words) < 2:
        raise ValueError(f"expected {'|'.join(CHANNELS)}, a name and values")
    target, *values = words
    keys = []
    for index, word in enumerate(values):
        phase, _, value = word.rpartition(":")
        keys.append((float(phase) if phase else index / len(values), CHANNELS[channel].read(value)))
    if keys[0][0] > 0:
        keys.insert(0, (0, keys[0][1]))
    if keys[-1][0] < 1:
        keys.append((1, keys[-1 if channel == "show" else 0][1]))
    if keys[-1][0] > 1 or any(a[0] >= b[0] for a, b in zip(keys, keys[1:])):
        raise ValueError("the times of a track must rise from 0 to 1")
    return Track(channel, target, keys)


def _smooth(times: list[float], values: tuple[float, ...], time: float) -> float:
    """A cubic through the keys that slows into each turning point and never overshoots."""
    slopes = [(values[i + 1] - values[i]) / (times[i + 1] - times[i]) for i in range(len(times) - 1)]

    def tangent(key: int) -> float:
        if key in (0, len(slopes)) and values[0] != values[-1]:
            return 0
        before, after = slopes[key - 1], slopes[key % len(slopes)]
        return 2 * before * after / (before + after) if before * after > 0 else 0

    key = min(bisect.bisect_right(times, time), len(slopes)) - 1
    span = times[key + 1] - times[key]
    t = (time - times[key]) / span
    return (values[key] + (values[key + 1] - values[key]) * t * t * (3 - 2 * t)
            + span * t * (1 - t) * (tangent(key) * (1 - t) - tangent(key + 1) * t))
