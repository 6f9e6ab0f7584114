"""The art generator's own rules: ids that never move, tinted drawing that comes back to its design colour,
and committed art (the items' and the UI's) that matches the generators. Run by ctest (ArtGenerator) or
`python3 -m unittest discover -s tests/content`."""

import colorsys
import os
import subprocess
import sys
import tempfile
import unittest

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
sys.path.insert(0, ART)

import generate_items as gen                      # noqa: E402
from artgen import registry, svgkit               # noqa: E402


def tinted(colour, design):
    """What the game shows: the neutral grey of `colour` multiplied by the design's own tint."""
    h, s, v = (c / 255.0 for c in svgkit.tint_of(design))
    tint = colorsys.hsv_to_rgb(h, s, v)
    grey = svgkit.hex2rgb(svgkit.neutral_of(colour, design))
    return tuple(g * t for g, t in zip(grey, tint))


def value(rgb):
    return max(rgb)


class TintedDrawing(unittest.TestCase):
    DESIGNS = [("blossom pink", "#f7a8c0"), ("iris blue", "#5f95dc"), ("cocoa brown", "#8a5a48"),
               ("off-white", "#fffaf8"), ("night", "#7f86d6"), ("hime black", "#2f2a3a")]

    def test_the_main_fill_comes_back_to_its_design(self):
        for what, design in self.DESIGNS:
            with self.subTest(what):
                shown = colorsys.rgb_to_hsv(*tinted(design, design))
                want = colorsys.rgb_to_hsv(*svgkit.hex2rgb(design))
                if want[1] > 0.08:
                    self.assertAlmostEqual(shown[0], want[0], delta=0.01)
                self.assertAlmostEqual(shown[1], want[1], delta=0.02)
                self.assertAlmostEqual(shown[2], want[2], delta=0.08)

    def test_shading_and_details_keep_their_order_of_value(self):
        for what, design in self.DESIGNS:
            with self.subTest(what):
                line = svgkit.line_of(design)
                fill = tinted(design, design)
                self.assertLess(value(tinted(line, design)), value(fill), "the outline stays darker")
                if value(svgkit.hex2rgb(design)) < 0.99:
                    self.assertGreater(value(tinted("#ffffff", design)), value(fill) - 1e-6,
                                       "a white detail stays at least as light as the fill")

    def test_a_design_never_means_no_tint(self):
        for what, design in self.DESIGNS + [("black", "#000000")]:
            with self.subTest(what):
                self.assertTrue(any(svgkit.tint_of(design)), "all three 0 would draw the item white")

    def test_masks_keep_their_colours(self):
        text = '<mask><path fill="#fff"/><path fill="#000"/></mask><path fill="#f7a8c0" stroke="#9d5870"/>'
        out = svgkit.neutralise(text, "#f7a8c0")
        self.assertIn('fill="#fff"', out)
        self.assertIn('fill="#000"', out)
        self.assertNotIn("#f7a8c0", out)


class ShippedIds(unittest.TestCase):
    def setUp(self):
        self.saved = (list(registry.ITEMS), gen.ID_LEDGER)
        self.dir = tempfile.TemporaryDirectory()
        gen.ID_LEDGER = os.path.join(self.dir.name, "item_ids.csv")
        registry.ITEMS[:] = []

    def tearDown(self):
        registry.ITEMS[:], gen.ID_LEDGER = self.saved
        self.dir.cleanup()

    def register(self, *rows):
        registry.ITEMS[:] = [registry.Item(cat, fn, fn, None) for cat, fn in rows]

    def ids(self):
        return {it.filename: it.item_id for it in registry.ITEMS}

    def test_an_item_keeps_its_id_when_new_items_come_before_it(self):
        self.register(("hat", "hat_a"), ("hat", "hat_b"), ("background", "bg_a"))
        with open(gen.ID_LEDGER, "w") as fh:
            fh.write(gen.ledger_text(gen.assign_ids()))
        first = self.ids()

        self.register(("hat", "hat_new"), ("top", "top_new"), ("hat", "hat_a"), ("hat", "hat_b"),
                      ("background", "bg_new"), ("background", "bg_a"))
        ledger = gen.assign_ids()
        now = self.ids()
        for fn, i in first.items():
            self.assertEqual(now[fn], i, fn)
        self.assertEqual(sorted([now["hat_new"], now["top_new"]]), [20, 21], "the lowest free ids of the range")
        self.assertIn(now["bg_new"], gen.BACKGROUND_IDS, "backgrounds keep to their own range")
        self.assertEqual(ledger[("hat", "hat_new")], now["hat_new"], "the ledger records the new item")

    def test_a_removed_item_leaves_its_id_unused(self):
        self.register(("hat", "hat_a"), ("hat", "hat_b"))
        with open(gen.ID_LEDGER, "w") as fh:
            fh.write(gen.ledger_text(gen.assign_ids()))
        gone = self.ids()["hat_a"]
        self.register(("hat", "hat_b"), ("hat", "hat_c"))
        gen.assign_ids()
        self.assertNotEqual(self.ids()["hat_c"], gone, "a player's save may still name the removed item")


UI = os.path.join(ART, "..", "ui")
UI_FONTS = {"fonts-quicksand": "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
            "fonts-comfortaa": "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"}


def python_with_fonttools():
    """This Python if it has fontTools, else Debian's (a pyenv Python found first on the path lacks it)."""
    for python in dict.fromkeys([sys.executable, "/usr/bin/python3"]):
        if os.path.exists(python) and subprocess.run([python, "-c", "import fontTools"], capture_output=True).returncode == 0:
            return python
    return None


class CommittedArt(unittest.TestCase):
    def test_the_committed_files_are_what_the_generator_draws(self):
        r = subprocess.run([sys.executable, os.path.join(ART, "generate_items.py"), "--check"],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_the_committed_ui_art_is_what_its_scripts_draw(self):
        missing = [package for package, path in UI_FONTS.items() if not os.path.exists(path)]
        if missing:
            self.skipTest("the UI lettering needs " + " and ".join(missing) + " (scripts/setup-deps installs them)")
        python = python_with_fonttools()
        if python is None:
            self.skipTest(f"neither {sys.executable} nor /usr/bin/python3 has fontTools (Debian's python3-fonttools)")
        r = subprocess.run([python, os.path.join(UI, "make_all.py"), "--check"], capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, "run python3 content/ui/make_all.py and commit what it writes:\n" + r.stdout + r.stderr)


if __name__ == "__main__":
    unittest.main()
