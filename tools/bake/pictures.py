"""A PNG for each symbol that has a `data-file`."""

from collections.abc import Iterable
from pathlib import Path

import render
from geometry import size_of, view_box
from job import BakeError, Job, code_digest, digest
from sheets import Definition, Library

CODE = code_digest("pictures")


class Picture:
    def __init__(self, definition: Definition):
        self.definition = definition
        self.path = definition.sheet.path
        symbol = definition.element
        self.names = [name.strip() for name in symbol.get("data-file").split("|")]
        try:
            self.box = view_box(symbol)
            self.size = tuple(max(1, round(side)) for side in size_of(symbol, self.box))
            for name in self.names:
                if not name or set(name) & set("/{}"):
                    raise ValueError(f'"{name}" is not a file name')
        except ValueError as fault:
            raise BakeError(f"{self.path}: {fault}") from fault

    def body(self) -> str:
        color = self.definition.element.get("data-color", "#FFFFFF")
        return (render.definitions(self.definition.sheet.library, [self.definition])
                + f'<use href="#{render.drawing_id(self.definition)}" color="{color}"/>')

    def png(self) -> bytes:
        return render.png(self.body(), self.box, self.size)

    def write(self, out: Path) -> None:
        content = self.png()
        for name in self.names:
            (out / name).write_bytes(content)


def all_pictures(library: Library) -> list[Picture]:
    return [Picture(definition) for sheet in library.sheets for definition in sheet.pictures]


def jobs(source: Path) -> Iterable[Job]:
    library = Library(source)
    for picture in all_pictures(library):
        fingerprint = digest(CODE, render.fingerprint(library, [picture.definition]))
        yield Job(picture.names, fingerprint, picture.write, str(picture.path))
