"""Run with: python3 -m unittest discover tests/bake"""

import json
import struct
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "bake"))

import pictures
import preview
import runner
import skeletons
from job import BakeError
from sheets import Library

DOT = '<symbol id="dot" viewBox="10 20 40 20" data-color="#f00"><rect x="10" y="20" width="40" height="20" fill="currentColor"/></symbol>'


def picture(name, content="", attributes=""):
    return f'<symbol data-file="{name}" viewBox="0 0 100 100" {attributes}>{content}</symbol>'


class BakeTest(unittest.TestCase):
    def setUp(self):
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.source, self.out = folder / "assets", folder / "out"
        self.write("common/library.svg", DOT)

    def write(self, name, text):
        path = self.source / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(f'<svg xmlns="http://www.w3.org/2000/svg">{text}</svg>' if name.endswith(".svg") else text)

    def bake(self):
        return runner.bake([*pictures.jobs(self.source), *skeletons.jobs(self.source)], self.out, 2)

    def baked(self, name):
        return (self.out / name).read_bytes()

    def test_only_what_changed_is_baked_and_leftovers_go(self):
        user = picture("a.png", '<use href="#dot"/>')
        self.write("scene/sheet.svg", user + picture("b.png|c.png"))
        self.assertEqual([self.bake(), self.bake()], [2, 0])

        before = self.baked("a.png")
        self.write("common/library.svg", DOT.replace("#f00", "#00f"))
        self.assertEqual(self.bake(), 1)
        self.assertNotEqual(self.baked("a.png"), before)

        (self.out / "c.png").unlink()
        self.assertEqual(self.bake(), 1)
        self.write("scene/sheet.svg", user)
        self.assertEqual(self.bake(), 0)
        self.assertEqual([path.name for path in self.out.iterdir()], ["a.png"])

    def test_shorthand_draws_what_the_long_form_does(self):
        cases = [
            ('<use href="#dot"/>', (10, 20, 40, 20, "#f00")),
            ('<use href="#dot" data-at="50 50" width="80" color="#0f0"/>', (10, 30, 80, 40, "#0f0")),
            ('<g color="#00f"><use href="#dot" height="10" color="inherit"/></g>', (0, 0, 20, 10, "#00f")),
        ]
        for short, long in cases:
            with self.subTest(short):
                rect = '<rect x="{}" y="{}" width="{}" height="{}" fill="{}"/>'.format(*long)
                self.write("scene/sheet.svg", picture("short.png", short) + picture("long.png", rect))
                self.bake()
                self.assertEqual(self.baked("short.png"), self.baked("long.png"))

    def test_a_scene_may_reuse_an_id_without_changing_the_library(self):
        self.write("common/more.svg", '<g id="outer"><use href="#dot"/></g>' + picture("red.png", '<use href="#dot"/>'))
        self.write("scene/parts.svg", DOT.replace("#f00", "#00f"))
        self.write("scene/sheet.svg", picture("own.png", '<use href="#dot"/>')
                   + picture("both.png", '<use href="#dot"/><use href="#outer"/>'))
        self.bake()
        self.assertNotEqual(self.baked("own.png"), self.baked("red.png"))
        self.assertEqual(self.baked("both.png"), self.baked("red.png"))

    def test_a_series_makes_a_picture_for_each_column(self):
        self.write("scene/sheet.svg", picture("f{n}.png", '<g id="inner"/>', 'width="{w}" data-each="n=1 2; w=30 60"'))
        self.bake()
        sizes = [struct.unpack_from(">II", self.baked(name), 16) for name in ("f1.png", "f2.png")]
        self.assertEqual(sizes, [(30, 30), (60, 60)])

    def test_the_preview_finds_a_drawing_that_is_cut_off(self):
        self.write("scene/sheet.svg", picture("whole.png", '<rect width="100" height="100"/>')
                   + picture("cut.png", '<use href="#dot" data-at="95 50"/>'))
        self.assertEqual([preview.cut_sides(p) for p in pictures.all_pictures(Library(self.source))], [[], ["right"]])

    def test_faults_name_their_file(self):
        cases = [
            ("a.svg", picture("a.png", '<use href="#nothing"/>'), 'unknown id "nothing"'),
            ("a.svg", picture("a.png") * 2, "also made by"),
            ("a.svg", "<g>", "mismatched tag"),
            ("a.svg", picture("{n}.png", "", 'data-each="n=1 2; m=1"'), "equally long"),
            ("a.rig", "slot face root dot\nbone head neck 0,0", '2: bone "neck"'),
            ("a.rig", "slot face root dot\nanimation sad 1 face=sad", 'has no "sad"'),
        ]
        for name, text, message in cases:
            with self.subTest(message):
                self.write(f"scene/{name}", text)
                with self.assertRaisesRegex(BakeError, f"scene/{name}:.*{message}"):
                    self.bake()
                (self.source / "scene" / name).unlink()

    def test_a_rig_is_turned_into_the_space_of_the_game(self):
        self.write("common/rigs/base.rig", "bone arm root -10,20 mirror turn=30\nslot hand arm dot\n")
        self.write("scene/pet.rig", "include base\nscale 2\nplace 0,100 5,0\n")
        self.bake()
        data = json.loads(self.baked("pet.json"))
        self.assertEqual([(b["x"], b["y"], b["rotation"]) for b in data["bones"]], [(5, 200, 0), (-20, -40, 30)])
        hand = data["skins"]["default"]["hand"]["dot"]
        self.assertEqual([hand[key] for key in ("x", "y", "width", "height")], [-40, -20, 80, 40])
        self.assertIn(f'{hand["path"]}\n  xy: 2, 2\n  size: 80, 40', self.baked("pet.atlas").decode())
        self.assertFalse((self.out / "base.json").exists())

    def test_motions_add_up_and_loop_and_moods_do_not_stick(self):
        self.write("scene/pet.rig", "slot eyes root open=dot closed=dot sad=dot\n"
                   "motion blink\n  show eyes . closed\nmotion rock\n  turn root 0 10\n"
                   "animation sad 2 blink eyes=sad rock*2@0.5\n  turn root 1\nanimation calm 1\n")
        self.bake()
        animations = json.loads(self.baked("pet.json"))["animations"]
        angles = {key["time"]: key["angle"] for key in animations["sad"]["bones"]["root"]["rotate"]}
        self.assertEqual([angles[time] for time in (0, 0.5, 1, 1.5, 2)], [-1, -6, -1, -6, -1])
        eyes = {name: [(key["time"], key["name"]) for key in animation["slots"]["eyes"]["attachment"]]
                for name, animation in animations.items()}
        self.assertEqual(eyes, {"sad": [(0, "sad"), (1, "closed")], "calm": [(0, "open")]})
