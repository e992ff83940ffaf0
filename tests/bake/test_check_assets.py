import plistlib
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

import check_assets

CODE = r"""
if (c == '"') add("cup.png");  // not "old.png"
add(formatted("%s_%zu.png", "hat", n));
animate(numbered("pour_%d.png", 1, 2));
add("mist.plist", "cat.atlas");
"""
BAKED = {
    "cup.png": b"",
    "hat_7.png": b"",
    "pour_1.png": b"",
    "pour_2.png": b"",
    "mist.plist": plistlib.dumps({"textureFileName": "drop.png"}),
    "drop.png": b"",
    "cat.atlas": b"fur.png\nsize: 1,1\n",
    "fur.png": b"",
}


class CheckAssetsTest(unittest.TestCase):
    def faults(self, baked):
        source, assets = (Path(self.enterContext(tempfile.TemporaryDirectory())) for _ in range(2))
        (source / "scene.cpp").write_text(CODE)
        for name, content in baked.items():
            (assets / name).write_bytes(content)
        return list(check_assets.faults(source, assets))

    def test_passes_only_with_all_that_is_asked_for(self):
        self.assertEqual(self.faults(BAKED), [])
        for lost in BAKED:
            with self.subTest(lost):
                self.assertIn("not baked", self.faults({name: BAKED[name] for name in BAKED.keys() - {lost}})[0])

    def test_lists_what_nothing_asks_for(self):
        for spare in "old.png", "pour_3.png", "shoe_7.png":
            with self.subTest(spare):
                self.assertEqual(self.faults(BAKED | {spare: b""}), [f"{spare}: baked, but nothing asks for it"])
