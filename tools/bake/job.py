"""What every kind of asset hands to the bake."""

import hashlib
from collections.abc import Callable
from dataclasses import dataclass
from pathlib import Path


class BakeError(Exception):
    """A fault in a source, told in one line that starts with the file's name."""


@dataclass(frozen=True)
class Job:
    """Makes `outputs` in the folder given to `run`; runs again when `fingerprint` changes."""

    outputs: list[str]
    fingerprint: str | bytes
    run: Callable[[Path], None]
    origin: str = ""  # The source to name in errors.


def digest(*pieces: str | bytes) -> str:
    result = hashlib.sha256()
    for piece in pieces:
        result.update(piece.encode() if isinstance(piece, str) else piece)
        result.update(b"\0")
    return result.hexdigest()[:32]


def code_digest(*modules: str) -> str:
    """Part of a fingerprint, so that a change to the bake itself remakes what it affects."""
    return digest(*(Path(__file__).with_name(f"{name}.py").read_bytes() for name in modules))
