"""Turns text into SVG path data using the outlines of a TrueType font (Python 3 standard library only).

The UI art draws its lettering ("Poppet", "AD", "FREE", the house-ad slogans) as plain paths, so the
rasterised pictures never depend on which fonts the build machine has. The outlines come from the
game's own UI fonts (Quicksand, Comfortaa: SIL Open Font License 1.1, see content/CREDITS.md), read
from the installed Debian font packages when the art is regenerated.

Supports what those fonts use: 'glyf' outlines (simple and composite glyphs), 'cmap' formats 4 and 12,
'hmtx' advances and pair kerning from a format-0 'kern' table. No hinting, no GPOS.
"""

import struct


class Font:
    """One TrueType font file, parsed once. Units are font units until scaled by TextPath."""

    def __init__(self, path):
        with open(path, "rb") as handle:
            self.data = handle.read()
        self.tables = {}
        num_tables = struct.unpack_from(">H", self.data, 4)[0]
        for i in range(num_tables):
            tag, _, offset, length = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = (offset, length)
        if "glyf" not in self.tables:
            raise ValueError(f"{path}: no 'glyf' table (CFF outlines are not supported)")

        head = self.tables["head"][0]
        self.units_per_em = struct.unpack_from(">H", self.data, head + 18)[0]
        loc_format = struct.unpack_from(">h", self.data, head + 50)[0]
        self.num_glyphs = struct.unpack_from(">H", self.data, self.tables["maxp"][0] + 4)[0]

        hhea = self.tables["hhea"][0]
        self.ascender, self.descender = struct.unpack_from(">hh", self.data, hhea + 4)
        num_metrics = struct.unpack_from(">H", self.data, hhea + 34)[0]
        hmtx = self.tables["hmtx"][0]
        self.advances = [struct.unpack_from(">H", self.data, hmtx + 4 * i)[0] for i in range(num_metrics)]

        loca = self.tables["loca"][0]
        if loc_format == 0:
            self.loca = [2 * struct.unpack_from(">H", self.data, loca + 2 * i)[0]
                         for i in range(self.num_glyphs + 1)]
        else:
            self.loca = [struct.unpack_from(">I", self.data, loca + 4 * i)[0]
                         for i in range(self.num_glyphs + 1)]

        self.cmap = self._ReadCmap()
        self.kerning = self._ReadKern()
        self._outline_cache = {}

    # --- tables -------------------------------------------------------------------------------------

    def _ReadCmap(self):
        base = self.tables["cmap"][0]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        best = None
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            fmt = struct.unpack_from(">H", self.data, base + offset)[0]
            if fmt in (4, 12) and (platform == 3 or platform == 0):
                if best is None or fmt == 12:
                    best = (fmt, base + offset)
        if best is None:
            raise ValueError("no Unicode cmap subtable")
        fmt, table = best
        mapping = {}
        if fmt == 4:
            seg_count = struct.unpack_from(">H", self.data, table + 6)[0] // 2
            ends = table + 14
            starts = ends + 2 * seg_count + 2
            deltas = starts + 2 * seg_count
            range_offsets = deltas + 2 * seg_count
            for s in range(seg_count):
                end = struct.unpack_from(">H", self.data, ends + 2 * s)[0]
                start = struct.unpack_from(">H", self.data, starts + 2 * s)[0]
                delta = struct.unpack_from(">h", self.data, deltas + 2 * s)[0]
                ro_pos = range_offsets + 2 * s
                range_offset = struct.unpack_from(">H", self.data, ro_pos)[0]
                for code in range(start, end + 1):
                    if code == 0xFFFF:
                        continue
                    if range_offset == 0:
                        glyph = (code + delta) & 0xFFFF
                    else:
                        pos = ro_pos + range_offset + 2 * (code - start)
                        glyph = struct.unpack_from(">H", self.data, pos)[0]
                        if glyph:
                            glyph = (glyph + delta) & 0xFFFF
                    mapping[code] = glyph
        else:
            groups = struct.unpack_from(">I", self.data, table + 12)[0]
            for g in range(groups):
                start, end, first = struct.unpack_from(">III", self.data, table + 16 + 12 * g)
                for code in range(start, end + 1):
                    mapping[code] = first + code - start
        return mapping

    def _ReadKern(self):
        pairs = {}
        if "kern" not in self.tables:
            return pairs
        base = self.tables["kern"][0]
        version, count = struct.unpack_from(">HH", self.data, base)
        if version != 0:
            return pairs
        pos = base + 4
        for _ in range(count):
            _, length, coverage = struct.unpack_from(">HHH", self.data, pos)
            if coverage >> 8 == 0 and coverage & 1:      # format 0, horizontal
                n_pairs = struct.unpack_from(">H", self.data, pos + 6)[0]
                for p in range(n_pairs):
                    left, right, value = struct.unpack_from(">HHh", self.data, pos + 14 + 6 * p)
                    pairs[(left, right)] = value
            pos += length
        return pairs

    # --- glyphs -------------------------------------------------------------------------------------

    def GlyphIndex(self, char):
        return self.cmap.get(ord(char), 0)

    def Advance(self, glyph):
        return self.advances[min(glyph, len(self.advances) - 1)]

    def Contours(self, glyph, depth=0):
        """List of contours; each contour is a list of (x, y, on_curve) in font units."""
        if glyph in self._outline_cache:
            return self._outline_cache[glyph]
        if depth > 8:
            raise ValueError("composite glyphs nested too deeply")
        start, end = self.loca[glyph], self.loca[glyph + 1]
        if start == end:
            return []
        pos = self.tables["glyf"][0] + start
        num_contours = struct.unpack_from(">h", self.data, pos)[0]
        contours = (self._SimpleGlyph(pos, num_contours) if num_contours >= 0
                    else self._CompositeGlyph(pos, depth))
        self._outline_cache[glyph] = contours
        return contours

    def _SimpleGlyph(self, pos, num_contours):
        pos += 10
        end_points = list(struct.unpack_from(f">{num_contours}H", self.data, pos))
        pos += 2 * num_contours
        num_points = end_points[-1] + 1 if end_points else 0
        instruction_length = struct.unpack_from(">H", self.data, pos)[0]
        pos += 2 + instruction_length

        flags = []
        while len(flags) < num_points:
            flag = self.data[pos]
            pos += 1
            flags.append(flag)
            if flag & 8:                                   # repeat
                repeat = self.data[pos]
                pos += 1
                flags.extend([flag] * repeat)
        flags = flags[:num_points]

        def ReadCoords(short_bit, same_bit):
            nonlocal pos
            values, value = [], 0
            for flag in flags:
                if flag & short_bit:
                    delta = self.data[pos]
                    pos += 1
                    value += delta if flag & same_bit else -delta
                elif not flag & same_bit:
                    value += struct.unpack_from(">h", self.data, pos)[0]
                    pos += 2
                values.append(value)
            return values

        xs = ReadCoords(2, 16)
        ys = ReadCoords(4, 32)
        contours, first = [], 0
        for last in end_points:
            contours.append([(xs[i], ys[i], bool(flags[i] & 1)) for i in range(first, last + 1)])
            first = last + 1
        return contours

    def _CompositeGlyph(self, pos, depth):
        pos += 10
        contours = []
        while True:
            flags, component = struct.unpack_from(">HH", self.data, pos)
            pos += 4
            if flags & 1:
                dx, dy = struct.unpack_from(">hh", self.data, pos)
                pos += 4
            else:
                dx, dy = struct.unpack_from(">bb", self.data, pos)
                pos += 2
            if not flags & 2:
                dx = dy = 0                                # point matching: not used by these fonts
            a, b, c, d = 1.0, 0.0, 0.0, 1.0
            if flags & 8:
                a = d = struct.unpack_from(">h", self.data, pos)[0] / 16384
                pos += 2
            elif flags & 0x40:
                a, d = (v / 16384 for v in struct.unpack_from(">hh", self.data, pos))
                pos += 4
            elif flags & 0x80:
                a, b, c, d = (v / 16384 for v in struct.unpack_from(">hhhh", self.data, pos))
                pos += 8
            for contour in self.Contours(component, depth + 1):
                contours.append([(a * x + c * y + dx, b * x + d * y + dy, on) for x, y, on in contour])
            if not flags & 0x20:
                break
        return contours


def _Fmt(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def _ContourPath(points, ox, oy, scale):
    """One closed contour of quadratic TrueType points as SVG path commands."""
    def P(pt):
        return (ox + pt[0] * scale, oy - pt[1] * scale)

    n = len(points)
    if n == 0:
        return ""
    # Start on an on-curve point; if there is none, start at the midpoint of the first two.
    start_index = next((i for i, p in enumerate(points) if p[2]), None)
    if start_index is None:
        a, b = points[0], points[1]
        start = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, True)
        ordered = points[1:] + points[:1]
    else:
        start = points[start_index]
        ordered = points[start_index + 1:] + points[:start_index]
    sx, sy = P(start)
    out = [f"M{_Fmt(sx)} {_Fmt(sy)}"]
    control = None
    for pt in ordered + [start]:
        if pt[2]:
            x, y = P(pt)
            if control is None:
                out.append(f"L{_Fmt(x)} {_Fmt(y)}")
            else:
                cx, cy = P(control)
                out.append(f"Q{_Fmt(cx)} {_Fmt(cy)} {_Fmt(x)} {_Fmt(y)}")
                control = None
        else:
            if control is not None:                       # implied on-curve point between two controls
                mid = ((control[0] + pt[0]) / 2, (control[1] + pt[1]) / 2)
                cx, cy = P(control)
                mx, my = P(mid)
                out.append(f"Q{_Fmt(cx)} {_Fmt(cy)} {_Fmt(mx)} {_Fmt(my)}")
            control = pt
    out.append("Z")
    return "".join(out)


def TextWidth(font, text, size, tracking=0.0):
    """Advance width of text in pixels at the given em size; tracking is extra space per gap, in em."""
    scale = size / font.units_per_em
    glyphs = [font.GlyphIndex(ch) for ch in text]
    width = 0.0
    for i, glyph in enumerate(glyphs):
        width += font.Advance(glyph) * scale
        if i + 1 < len(glyphs):
            width += font.kerning.get((glyph, glyphs[i + 1]), 0) * scale + tracking * size
    return width


def TextPath(font, text, x, baseline, size, anchor="middle", tracking=0.0):
    """SVG path data for text on one line. anchor: 'start', 'middle' or 'end' of the advance box."""
    scale = size / font.units_per_em
    width = TextWidth(font, text, size, tracking)
    pen = x - {"start": 0.0, "middle": width / 2, "end": width}[anchor]
    glyphs = [font.GlyphIndex(ch) for ch in text]
    parts = []
    for i, glyph in enumerate(glyphs):
        for contour in font.Contours(glyph):
            parts.append(_ContourPath(contour, pen, baseline, scale))
        pen += font.Advance(glyph) * scale
        if i + 1 < len(glyphs):
            pen += font.kerning.get((glyph, glyphs[i + 1]), 0) * scale + tracking * size
    return "".join(parts)


def CapHeight(font, size):
    """Height of a capital 'H' in pixels at the given em size (for centring lettering vertically)."""
    contours = font.Contours(font.GlyphIndex("H"))
    top = max((y for contour in contours for _, y, _ in contour), default=font.ascender)
    return top * size / font.units_per_em
