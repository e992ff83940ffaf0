"""Turns the shorthand of the sheets (docs/assets.md) into plain SVG."""

import colorsys
import copy
import re
from xml.etree.ElementTree import Element, SubElement

from geometry import numbers, size_of, thickness, view_box

REFERENCE = re.compile(r"url\(\s*['\"]?#([^)'\"\s]+)['\"]?\s*\)")
OUTLINE_ATTRIBUTES = {
    "path": ("d",),
    "rect": ("x", "y", "width", "height", "rx", "ry"),
    "circle": ("cx", "cy", "r"),
    "ellipse": ("cx", "cy", "rx", "ry"),
    "polygon": ("points",),
}


def rename_ids(root: Element, rename) -> None:
    """Passes every id under `root`, and every reference to one, through `rename`."""
    def rename_urls(text: str) -> str:
        return REFERENCE.sub(lambda match: f"url(#{rename(match[1])})", text)

    for element in root.iter():
        for key, value in element.items():
            if key == "id":
                element.set(key, rename(value))
            elif key == "href" and value.startswith("#"):
                element.set(key, "#" + rename(value[1:]))
            elif "url(" in value:
                element.set(key, rename_urls(value))
        if element.tag == "style":
            element.text = rename_urls(element.text or "")


def expand_each(symbol: Element) -> list[Element]:
    """One symbol for each column of `data-each`."""
    rows = {}
    for row in filter(str.strip, symbol.attrib.pop("data-each").split(";")):
        name, _, values = row.partition("=")
        rows[name.strip()] = [v.strip() for v in values.split("|")] if "|" in values else values.split()
    if len({len(values) for values in rows.values()}) != 1 or not all(rows.values()):
        raise ValueError(f'{symbol.get("data-file")}: the rows of data-each must be equally long')

    fixed_ids = {element.get("id") for element in symbol.iter() if "{" not in element.get("id", "{")}
    variants = []
    for index, column in enumerate(zip(*rows.values())):
        variant = copy.deepcopy(symbol)
        _substitute(variant, dict(zip(rows, column)))
        if index and fixed_ids:
            rename_ids(variant, lambda name: f"{name}--{index}" if name in fixed_ids else name)
        variants.append(variant)
    return variants


def _substitute(root: Element, values: dict[str, str]) -> None:
    def value_of(match: re.Match) -> str:
        if match[1] not in values:
            raise ValueError(f"data-each has no row for {match[0]}")
        return values[match[1]]

    for element in root.iter():
        for key, value in element.items():
            if "{" in value:
                element.set(key, re.sub(r"\{([\w-]+)\}", value_of, value))
        if element.text and "{" in element.text:
            element.text = re.sub(r"\{([\w-]+)\}", value_of, element.text)


def place_use(use: Element, symbol: Element) -> None:
    """Fills in the place, size and colour that a use of a symbol leaves out."""
    if "color" not in use.attrib and "data-color" in symbol.attrib:
        use.set("color", symbol.get("data-color"))
    if "viewBox" not in symbol.attrib:
        return
    box = view_box(symbol)
    sized = "width" in use.attrib or "height" in use.attrib
    width, height = size_of(use, box)
    if "data-at" in use.attrib:
        centre_x, centre_y = numbers(use.get("data-at"))
        x, y = centre_x - width / 2, centre_y - height / 2
    else:
        x, y = use.get("x", 0 if sized else box.x), use.get("y", 0 if sized else box.y)
    use.attrib.update(x=str(x), y=str(y), width=str(width), height=str(height))


def expand_form(form: Element, clip_id: str) -> None:
    """Turns a shape, in place, into a group of base, glow, markings, shade and outline."""
    if form.tag not in OUTLINE_ATTRIBUTES:
        raise ValueError(f"a <{form.tag}> cannot be a form")
    classes = form.attrib.pop("class").split()
    depth = float(form.get("data-shade") or _usual_depth(thickness(form)))
    tag, markings = form.tag, list(form)
    outline = {key: form.attrib.pop(key) for key in OUTLINE_ATTRIBUTES[tag] if key in form.attrib}
    if "fill-rule" in form.attrib:
        outline["fill-rule"] = outline["clip-rule"] = form.attrib.pop("fill-rule")
    if form.get("fill", "").startswith("#"):
        form.attrib.setdefault("color", form.attrib.pop("fill"))
    pen = {"style": f"stroke-width:{form.attrib.pop('stroke-width')}"} if "stroke-width" in form.attrib else {}

    shade = "shade"
    if "cool" in classes or ("warm" not in classes and _is_cool(form.get("color", ""))):
        shade += " cool"
    if "scenery" in classes:
        shade += " faint"

    form.tag = "g"
    del form[:]
    SubElement(SubElement(form, "clipPath", id=clip_id), tag, outline)
    SubElement(form, tag, {**outline, **pen, "class": "base"})
    SubElement(form, tag, {**outline, "class": "glow"})
    inside = SubElement(form, "g", {"clip-path": f"url(#{clip_id})"})
    inside.extend(markings)
    if depth:
        SubElement(inside, tag, {**outline, "class": shade, "stroke-width": f"{2 * depth + 2:g}",
                                 "transform": f"translate({-0.4 * depth:g} {-depth:g})"})
    SubElement(form, tag, {**outline, **pen, "class": "soft" if "scenery" in classes else "ink"})


def _usual_depth(size: float) -> int:
    return 3 if size < 50 else 6 if size < 190 else 9


def _is_cool(color: str) -> bool:
    if not re.fullmatch(r"#([0-9a-fA-F]{3}){1,2}", color):
        return False
    digits = color[1:] if len(color) == 7 else "".join(digit * 2 for digit in color[1:])
    hue, saturation, _ = colorsys.rgb_to_hsv(*bytes.fromhex(digits))
    return saturation > 0.05 and 80 <= hue * 360 <= 250
