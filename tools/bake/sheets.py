"""Reads the SVG sheets and finds what an id means in each of them."""

import functools
from pathlib import Path
from xml.etree import ElementTree
from xml.etree.ElementTree import Element

import shorthand
from job import BakeError, digest


class Definition:
    """An element of a sheet that can be drawn or referred to."""

    def __init__(self, sheet: "Sheet", element: Element):
        self.sheet = sheet
        self.element = element

    @functools.cached_property
    def digest(self) -> str:
        return digest(repr([(e.tag, e.attrib, e.text, e is self.element or e.tail, len(e))
                            for e in self.element.iter()]))

    @functools.cached_property
    def needs(self) -> list["Definition"]:
        """What it refers to outside itself."""
        names, own = [], set()
        for element in self.element.iter():
            own.add(element.get("id"))
            for key, value in element.items():
                if key == "href":
                    names.append(value.removeprefix("#"))
                elif "url(" in value:
                    names += shorthand.REFERENCE.findall(value)
            if element.tag == "style":
                names += shorthand.REFERENCE.findall(element.text or "")
        return [self.sheet.find(name) for name in dict.fromkeys(names) if name not in own]


class Sheet:
    def __init__(self, library: "Library", path: Path, number: int):
        self.library = library
        self.path = path
        self.prefix = f"s{number}-"  # Keeps ids apart when several sheets meet in one document.
        self.ids: dict[str, Definition] = {}
        self.pictures: list[Definition] = []
        self.styles: list[Definition] = []
        try:
            for element in _read(path).iter():
                self._index(element)
        except (ElementTree.ParseError, ValueError) as fault:
            raise BakeError(f"{path}: {fault}") from fault

    def find(self, name: str) -> Definition:
        return self.ids.get(name) or self.library.find(name, self.path)

    def _index(self, element: Element) -> None:
        name = element.get("id")
        if name in self.ids:
            raise ValueError(f'id "{name}" is defined twice')
        if name:
            self.ids[name] = Definition(self, element)
        if "data-file" in element.attrib:
            self.pictures.append(Definition(self, element))
        if element.tag == "style":
            self.styles.append(Definition(self, element))


class Library:
    """All the sheets under a source folder."""

    def __init__(self, source: Path):
        self.common = source / "common"
        self.sheets = [Sheet(self, path, n) for n, path in enumerate(sorted(source.rglob("*.svg")))]
        self.styles: list[Definition] = []
        self._by_folder: dict[tuple[Path, str], list[Definition]] = {}
        self._shared: dict[str, list[Definition]] = {}
        for sheet in self.sheets:
            folder, shared = sheet.path.parent, sheet.path.is_relative_to(self.common)
            for name, definition in sheet.ids.items():
                self._by_folder.setdefault((folder, name), []).append(definition)
                if shared:
                    self._shared.setdefault(name, []).append(definition)
            if shared:
                self.styles += sheet.styles

    def find(self, name: str, user: Path) -> Definition:
        """Looks beside the file `user`, then in the common sheets."""
        found = self._by_folder.get((user.parent, name)) or self._shared.get(name)
        if not found:
            raise BakeError(f'{user}: unknown id "{name}"')
        if len(found) > 1:
            raise BakeError(f'{user}: id "{name}" is in both {found[0].sheet.path} and {found[1].sheet.path}')
        return found[0]

    def reach(self, roots: list[Definition]) -> list[Definition]:
        """The roots and everything needed to draw them, in a steady order."""
        reached: dict[Definition, None] = {}

        def visit(definition: Definition) -> None:
            if definition not in reached:
                reached[definition] = None
                for needed in definition.sheet.styles + definition.needs:
                    visit(needed)

        for root in self.styles + roots:
            visit(root)
        return list(reached)


def _read(path: Path) -> Element:
    root = ElementTree.parse(path).getroot()
    for element in root.iter():
        element.tag = element.tag.rpartition("}")[2]
        if link := element.attrib.pop("{http://www.w3.org/1999/xlink}href", None):
            element.set("href", link)
    for parent in [root, *root.findall("defs"), *root.findall("g")]:
        parent[:] = [variant for child in parent
                     for variant in (shorthand.expand_each(child) if "data-each" in child.attrib else [child])]
    return root
