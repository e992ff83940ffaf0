"""Builds self-contained SVG documents from definitions and renders them."""

import copy
import functools
import subprocess
from xml.etree import ElementTree

import shorthand
from geometry import Box
from job import BakeError, code_digest, digest
from sheets import Definition, Library

CODE = code_digest("geometry", "render", "sheets", "shorthand")


def fingerprint(library: Library, roots: list[Definition]) -> str:
    return digest(CODE, *(definition.digest for definition in library.reach(roots)))


def definitions(library: Library, roots: list[Definition]) -> str:
    """A <defs> in which each root can be used as `#` + `drawing_id(root)`."""
    needed = library.reach(roots)
    referred = {other for definition in needed for other in definition.needs}
    parts = [_markup(d, False) for d in needed if d in referred or d not in roots]
    return f"<defs>{''.join(parts + [_markup(root, True) for root in dict.fromkeys(roots)])}</defs>"


def drawing_id(definition: Definition) -> str:
    """Names a symbol's content, which is drawn in its own coordinates and is not clipped."""
    return f"{definition.sheet.prefix}drawing-{definition.digest}"


def png(body: str, box: Box, size: tuple[int, int]) -> bytes:
    document = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size[0]}" height="{size[1]}" '
                f'viewBox="{box}" preserveAspectRatio="none" font-family="Comfortaa" font-weight="bold">'
                f"{body}</svg>")
    result = subprocess.run(["rsvg-convert", "--unlimited"], input=document.encode(), capture_output=True)
    if result.returncode:
        raise ValueError(" ".join(result.stderr.decode().split()))
    return result.stdout


@functools.cache
def _markup(definition: Definition, as_drawing: bool) -> str:
    sheet, root = definition.sheet, copy.deepcopy(definition.element)
    own = {element.get("id") for element in root.iter()}
    forms = []
    try:
        for element in root.iter():
            if element.tag == "use":
                target = sheet.find(element.get("href", "").removeprefix("#")).element
                if target.tag == "symbol":
                    shorthand.place_use(element, target)
            if element.get("color") in ("inherit", "currentColor"):
                del element.attrib["color"]
            if "form" in element.get("class", "").split():
                forms.append(element)
        shorthand.rename_ids(root, lambda name: (sheet if name in own else sheet.find(name).sheet).prefix + name)
        for number, form in enumerate(forms):
            shorthand.expand_form(form, f"clip-{definition.digest}-{number}")
    except ValueError as fault:
        name = definition.element.get("data-file") or definition.element.get("id")
        raise BakeError(f"{sheet.path}: {name}: {fault}") from fault

    if root.tag == "symbol":
        root.attrib.pop("width", None)
        root.attrib.pop("height", None)
    if as_drawing:
        root.tag = "g"
        root.set("id", drawing_id(definition))
    root.tail = None
    return ElementTree.tostring(root, encoding="unicode")
