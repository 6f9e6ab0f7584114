"""The UI lettering's outlines and spacing: pairs the fonts kern come out kerned. Needs fontTools and the
two Debian UI font packages; skipped where they are missing (the generator itself then refuses to run)."""

import importlib.util
import os
import sys
import unittest

UI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "ui")
sys.path.insert(0, UI)

FONTS = {"Quicksand": "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
         "Comfortaa": "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"}
HAVE_FONTTOOLS = importlib.util.find_spec("fontTools") is not None


@unittest.skipUnless(HAVE_FONTTOOLS, "python3-fonttools is not installed for this python")
class Kerning(unittest.TestCase):
    def fonts(self):
        import ttf_outline
        for name, path in FONTS.items():
            if os.path.exists(path):
                yield name, ttf_outline, ttf_outline.Font(path)

    def test_kerned_pairs_sit_closer_than_their_advances(self):
        # "AV" and "To" are kerned by every Latin font; "AD" is not kerned by these two.
        for name, kit, font in self.fonts():
            for pair, kerned in (("AV", True), ("To", True), ("AD", False)):
                with self.subTest(font=name, pair=pair):
                    advances = sum(font.advance(font.glyph(c)) for c in pair) * 100 / font.units_per_em
                    width = kit.text_width(font, pair, 100)
                    if kerned:
                        self.assertLess(width, advances - 1, "the pair is drawn with the font's kerning")
                    else:
                        self.assertAlmostEqual(width, advances)

    def test_the_second_letter_moves_by_the_kerning(self):
        for name, kit, font in self.fonts():
            with self.subTest(font=name):
                left = font.glyph("T")
                shift = font.kerning(left, font.glyph("o")) * 100 / font.units_per_em
                (_, t), (_, o) = kit.placed_glyphs(font, "To", 0, 100, "start")
                self.assertLess(shift, 0)
                self.assertEqual(t, 0)
                self.assertAlmostEqual(o, font.advance(left) * 100 / font.units_per_em + shift)

if __name__ == "__main__":
    unittest.main()
