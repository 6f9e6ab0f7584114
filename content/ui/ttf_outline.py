"""Reads the outlines, advances and kerning of a TrueType font with fontTools (Debian's
python3-fonttools) and sets a line of text with them; the SVG kit turns the contours into path data.

The UI art draws its lettering ("Poppet", "AD", "FREE", the house-ad slogans) as plain paths, so the
rasterised pictures never depend on which fonts the build machine has. The outlines come from the
game's own UI fonts (Quicksand, Comfortaa: SIL Open Font License 1.1, see content/CREDITS.md), read
from the installed Debian font packages when the art is regenerated.

Letters are placed by their advances plus the font's pair kerning. Both fonts keep their kerning in
the GPOS table's 'kern' feature (neither has an old 'kern' table), so that is what is read; a font
with only a 'kern' table is read from that. No hinting, no ligatures: the lettering is Latin text.
"""

try:
    from fontTools.ttLib import TTFont
except ImportError:
    raise SystemExit("fontTools is missing: install the Debian package python3-fonttools "
                     "(and run the generator with the system python3)")

_PAIR_POSITIONING = 2
_EXTENSION_POSITIONING = 9


class Font:
    """One TrueType font file, parsed once. Units are font units until scaled."""

    def __init__(self, path):
        self.font = TTFont(path)
        if "glyf" not in self.font:
            raise ValueError(f"{path}: no 'glyf' table (CFF outlines are not supported)")
        self.units_per_em = self.font["head"].unitsPerEm
        self.ascender = self.font["hhea"].ascent
        self.cmap = self.font.getBestCmap()
        self.advances = self.font["hmtx"].metrics
        self.glyf = self.font["glyf"]
        self._pair_tables = _kern_subtables(self.font)
        self._old_kern = _old_kern_pairs(self.font) if not self._pair_tables else {}
        self._kern_cache = {}
        self._outline_cache = {}

    def glyph(self, char):
        return self.cmap.get(ord(char), ".notdef")

    def advance(self, glyph):
        return self.advances[glyph][0]

    def kerning(self, left, right):
        """Advance adjustment between two glyphs, font units (negative pulls them together)."""
        key = (left, right)
        if key not in self._kern_cache:
            if self._pair_tables:
                self._kern_cache[key] = sum(_lookup_pair(subtables, left, right)
                                            for subtables in self._pair_tables)
            else:
                self._kern_cache[key] = self._old_kern.get(key, 0)
        return self._kern_cache[key]

    def contours(self, glyph):
        """List of contours; each contour is a list of (x, y, on_curve) in font units."""
        if glyph not in self._outline_cache:
            coords, ends, flags = self.glyf[glyph].getCoordinates(self.glyf)
            contours, first = [], 0
            for last in ends:
                contours.append([(coords[i][0], coords[i][1], bool(flags[i] & 1))
                                 for i in range(first, last + 1)])
                first = last + 1
            self._outline_cache[glyph] = contours
        return self._outline_cache[glyph]


def _kern_subtables(font):
    """The pair-positioning subtables of the GPOS 'kern' feature, one list per lookup in lookup order."""
    if "GPOS" not in font or font["GPOS"].table.FeatureList is None:
        return []
    gpos = font["GPOS"].table
    indices = sorted({i for record in gpos.FeatureList.FeatureRecord if record.FeatureTag == "kern"
                      for i in record.Feature.LookupListIndex})
    lookups = []
    for index in indices:
        lookup = gpos.LookupList.Lookup[index]
        subtables = []
        for subtable in lookup.SubTable:
            if lookup.LookupType == _EXTENSION_POSITIONING:
                if subtable.ExtensionLookupType != _PAIR_POSITIONING:
                    continue
                subtable = subtable.ExtSubTable
            elif lookup.LookupType != _PAIR_POSITIONING:
                continue
            subtables.append(subtable)
        if subtables:
            lookups.append(subtables)
    return lookups


def _x_advance(value):
    return (getattr(value, "XAdvance", 0) or 0) if value is not None else 0


def _lookup_pair(subtables, left, right):
    """One lookup's adjustment: the first subtable that covers the pair decides, as a shaper does."""
    for subtable in subtables:
        covered = subtable.Coverage.glyphs
        if left not in covered:
            continue
        if subtable.Format == 1:
            pair_set = subtable.PairSet[covered.index(left)]
            for record in pair_set.PairValueRecord:
                if record.SecondGlyph == right:
                    return _x_advance(record.Value1)
        elif subtable.Format == 2:
            first = subtable.ClassDef1.classDefs.get(left, 0) if subtable.ClassDef1 else 0
            second = subtable.ClassDef2.classDefs.get(right, 0) if subtable.ClassDef2 else 0
            if second < subtable.Class2Count:
                return _x_advance(subtable.Class1Record[first].Class2Record[second].Value1)
    return 0


def _old_kern_pairs(font):
    if "kern" not in font:
        return {}
    pairs = {}
    for table in font["kern"].kernTables:
        if getattr(table, "format", None) == 0 and table.coverage & 1:      # horizontal
            pairs.update(table.kernTable)
    return pairs


def _pen_steps(font, text, size, tracking):
    """The glyphs of text with the distance from each to the next, in pixels at the given em size."""
    scale = size / font.units_per_em
    glyphs = [font.glyph(ch) for ch in text]
    steps = []
    for i, glyph in enumerate(glyphs):
        step = font.advance(glyph) * scale
        if i + 1 < len(glyphs):
            step += font.kerning(glyph, glyphs[i + 1]) * scale + tracking * size
        steps.append((glyph, step))
    return steps


def text_width(font, text, size, tracking=0.0):
    """Advance width of text in pixels at the given em size; tracking is extra space per gap, in em."""
    return sum(step for _, step in _pen_steps(font, text, size, tracking))


def placed_glyphs(font, text, x, size, anchor="middle", tracking=0.0):
    """(glyph, pen x) of each letter of text set on one line at the given em size; anchor: 'start',
    'middle' or 'end' of the advance box at x. Scale a glyph's contours by size / units_per_em."""
    steps = _pen_steps(font, text, size, tracking)
    width = sum(step for _, step in steps)
    pen = x - {"start": 0.0, "middle": width / 2, "end": width}[anchor]
    placed = []
    for glyph, step in steps:
        placed.append((glyph, pen))
        pen += step
    return placed


def cap_height(font, size):
    """Height of a capital 'H' in pixels at the given em size (for centring lettering vertically)."""
    contours = font.contours(font.glyph("H"))
    top = max((y for contour in contours for _, y, _ in contour), default=font.ascender)
    return top * size / font.units_per_em
