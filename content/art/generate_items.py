#!/usr/bin/env python3
"""Generates every item picture of Poppet and the catalogue source that lists them.

    python3 content/art/generate_items.py          # writes content/art/items/**, collections/**
                                                   # and content/catalogue/*.csv
    python3 content/art/generate_items.py --check  # exits 1 if a committed file is out of date

Every doll item is drawn in place on the shared 800x1000 artboard from the body anchors in
artgen/anatomy.py, so it fits the body by construction. Standard library only; the build does
not run this script: the generated SVGs and CSVs are committed.
"""

import argparse
import csv
import io
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artgen.svgkit import Svg, neutralise, tint_of  # noqa: E402
from artgen.registry import ITEMS, REWARD          # noqa: E402
from artgen import wear_body, wear_upper, wear_lower, wear_acc, wear_face, scenes  # noqa: E402,F401

CONTENT = os.path.dirname(HERE)
ITEM_DIR = os.path.join(HERE, "items")
COLL_DIR = os.path.join(HERE, "collections")
CAT_DIR = os.path.join(CONTENT, "catalogue")

# key, id, display name, resource path (tab order first, then the decoration sub-categories)
CATEGORIES = [
    ("skin", 1, "Body", "skin"),
    ("hair_1", 10, "Hair Front", "hair_front"),
    ("hair_2", 11, "Hair Back", "hair_back"),
    ("brows", 2, "Brows", "brows"),
    ("eyes", 3, "Eyes", "eyes"),
    ("lip", 4, "Lips", "lips"),
    ("hat", 7, "Hats", "hat"),
    ("top", 20, "Tops", "top"),
    ("pants", 21, "Bottoms", "bottom"),
    ("dress", 23, "Dresses", "dress"),
    ("coat", 24, "Coats", "coat"),
    ("sock", 30, "Socks", "socks"),
    ("shoe", 31, "Shoes", "shoes"),
    ("scarf", 6, "Scarves", "scarf"),
    ("face_deco", 5, "Face", "face"),
    ("purse", 41, "Purses", "purse"),
    ("wing", 40, "Wings", "wings"),
    ("foreheadDeco", 61, "Forehead", "forehead"),
    ("eyesDeco", 62, "Eye Deco", "eyes_deco"),
    ("cheeksDeco", 63, "Cheeks", "cheeks"),
    ("lipDeco", 64, "Lip Deco", "lips_deco"),
    ("noseDeco", 65, "Nose", "nose"),
    ("hairDeco", 66, "Hair Clips", "hair_deco"),
    ("background", 50, "Background", "background"),
    ("effect", 52, "Effect", "effect"),
]
CAT = {k: (cid, name, path) for k, cid, name, path in CATEGORIES}

# show_priority offsets of the face-decoration slots, which share the Face tab
FACE_TAB_GROUP = {"face_deco": 0, "foreheadDeco": 100, "eyesDeco": 200, "cheeksDeco": 300, "lipDeco": 400,
                  "noseDeco": 500, "hairDeco": 600}

# The empty-slot items: fixed ids the game knows.
EMPTY = [
    (2, "brows", "0_no_brows"), (3, "eyes", "0_no_eyes"), (4, "lip", "0_no_lips"),
    (5, "face_deco", "0_no_face_deco"), (6, "scarf", "0_no_scarf"), (7, "hat", "0_no_hat"),
    (8, "hair_1", "0_no_hair_front"), (9, "hair_2", "0_no_hair_back"), (10, "top", "0_no_top"),
    (11, "pants", "0_no_bottom"), (12, "dress", "0_no_dress"), (13, "coat", "0_no_coat"),
    (14, "sock", "0_no_socks"), (15, "shoe", "0_no_shoes"), (16, "wing", "0_no_wings"),
    (17, "purse", "0_no_purse"),
]

COLLECTIONS = [
    (0, "Free", 0),
    (2, "Reward", 1),
    (3, "Sweet Lolita", 3),
    (4, "Winter Wonder", 4),
    (5, "Beach Day", 2),
    (6, "Fairy Garden", 5),
    (7, "Starry Night", 3),
    (8, "Candy Pop", 2),
    (9, "Cherry Blossom", 3),
    (10, "Mermaid Cove", 4),
    (11, "Cosy Autumn", 3),
    (12, "Spring Garden", 2),
]

# The categories whose items are colourable unless an item says otherwise (patterned, many-coloured pieces).
COLOURABLE_CATEGORIES = {"hair_1", "hair_2", "eyes", "top", "pants", "dress", "coat", "sock", "shoe", "hat",
                         "scarf", "wing", "purse"}

# Every id the catalogue has shipped, "filename,category,id": players' save files name these ids, so an
# item keeps its id for good and a new item takes the next free one (the generator appends its line).
ID_LEDGER = os.path.join(HERE, "item_ids.csv")

FIXED_IDS = {1, 207, 217, scenes.EMPTY_EFFECT_ID}
# Ids handed out in order to items without a fixed id; 217 onwards is kept for backgrounds.
FREE_ID_RANGES = [range(18, 207), range(208, 217), range(240, 1000)]
BACKGROUND_IDS = range(217, 240)


def read_ledger():
    if not os.path.exists(ID_LEDGER):
        return {}
    with open(ID_LEDGER, encoding="utf-8", newline="") as fh:
        rows = [r for r in csv.reader(fh) if r and not r[0].startswith("#")]
    return {(r[1], r[0]): int(r[2]) for r in rows[1:]}


def ledger_text(ledger):
    rows = [("filename", "category", "id")]
    rows += sorted(((fn, cat, i) for (cat, fn), i in ledger.items()), key=lambda r: r[2])
    return csv_text(rows)


def assign_ids():
    """Shipped items keep their ledger ids; new ones take the lowest free id of their range. Returns the
    ledger with the new items added."""
    ledger = read_ledger()
    for it in ITEMS:
        shipped = ledger.get((it.cat, it.filename))
        if it.item_id is None and shipped is not None:
            it.item_id = shipped
        assert shipped is None or shipped == it.item_id, f"{it.filename} shipped as {shipped}, not {it.item_id}"
    used = set(FIXED_IDS) | set(ledger.values()) | {it.item_id for it in ITEMS if it.item_id is not None}
    pool = (i for r in FREE_ID_RANGES for i in r if i not in used)
    bg_pool = (i for i in BACKGROUND_IDS if i not in used)
    for it in ITEMS:
        if it.item_id is not None:
            continue
        if it.cat == "background":
            it.item_id = next(bg_pool)
        else:
            it.item_id = next(pool)
    ids = [it.item_id for it in ITEMS] + [e[0] for e in EMPTY]
    assert len(ids) == len(set(ids)), "duplicate item id"
    out = dict(ledger)
    for it in ITEMS:
        out[(it.cat, it.filename)] = it.item_id
    return out


def render(it):
    """Draws one item. A colourable item drawn in its own colours is turned into neutral art, and the
    colour it was designed in becomes its tint, so the game shows it as designed until the player
    recolours it."""
    cid, _, path = CAT[it.cat]
    w, h = getattr(it.draw, "artboard", (800, 1000))
    s = Svg(w, h, prefix=it.filename.replace("-", "_"))
    it.draw(s)
    if it.colorable is None:
        it.colorable = it.cat in COLOURABLE_CATEGORIES
    text = s.text()
    if it.colorable:
        design = it.design or s.main_fill
        assert design, f"{it.filename}: a colourable item needs the colour it is designed in"
        if not s.tint_drawn:
            text = neutralise(text, design)
        it.tint = tint_of(design)
    return os.path.join(ITEM_DIR, path, it.filename + ".svg"), text


def csv_text(rows):
    buf = io.StringIO()
    wr = csv.writer(buf, lineterminator="\n")
    for r in rows:
        wr.writerow(r)
    return buf.getvalue()


def num(v):
    return str(int(v)) if float(v).is_integer() else repr(float(v))


def catalogue():
    cats = [("id", "display_name", "path", "show_priority")]
    for prio, (k, cid, name, path) in enumerate(CATEGORIES):
        cats.append((cid, name, path, prio))

    rows = [("id", "filename", "category_id", "display_name", "collection_id", "show_priority",
             "position_x", "position_y", "angle", "order_in_layer", "is_colorable", "color_hue",
             "color_sat", "color_val")]
    out = []
    for iid, k, fn in EMPTY:
        out.append((iid, fn, CAT[k][0], "None", 0, 0, "", "", 0, 0, 0, 0, 0, 0))
    prio = {}
    for it in ITEMS:
        p = prio.get(it.cat, 0) + 1
        prio[it.cat] = p
        # the face tab lists all seven decoration slots: keep each slot's items together
        p += FACE_TAB_GROUP.get(it.cat, 0)
        h, s_, v = it.tint
        out.append((it.item_id, it.filename, CAT[it.cat][0], it.name, it.coll, p, "", "", 0, it.order,
                    1 if it.colorable else 0, h, s_, v))
    out.append((scenes.EMPTY_EFFECT_ID, "0_no_effect", CAT["effect"][0], "None", 0, 0, "", "", 0, 0, 0, 0, 0, 0))
    out.sort(key=lambda r: r[0])
    rows += out

    colls = [("id", "display_name", "included_items", "reward_ad_require")]
    for cid, name, ads in COLLECTIONS:
        ids = [it.item_id for it in ITEMS if it.coll == cid] if cid >= 3 else []
        if cid >= 3:
            assert 6 <= len(ids) <= 10, f"collection {name} has {len(ids)} items"
        colls.append((cid, name, ",".join(str(i) for i in ids), ads))
    return {
        os.path.join(CAT_DIR, "categories.csv"): csv_text(cats),
        os.path.join(CAT_DIR, "items.csv"): csv_text(rows),
        os.path.join(CAT_DIR, "collections.csv"): _quote_included(csv_text(colls)),
    }


def _quote_included(text):
    """included_items is always written quoted (it holds commas), even when empty."""
    lines = text.splitlines()
    out = [lines[0]]
    for ln in lines[1:]:
        row = next(csv.reader([ln]))
        out.append(f'{row[0]},{_q(row[1])},"{row[2]}",{row[3]}')
    return "\n".join(out) + "\n"


def _q(s):
    return f'"{s}"' if ("," in s or '"' in s) else s


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="only report files that would change")
    args = ap.parse_args()

    ledger = assign_ids()
    files = {ID_LEDGER: ledger_text(ledger)}
    for it in ITEMS:
        p, text = render(it)
        assert p not in files, f"two items write {p}"
        files[p] = text
    for cid, text in scenes.collection_pictures().items():
        files[os.path.join(COLL_DIR, f"set_{cid}.svg")] = text
    files.update(catalogue())

    stale = []
    for root in (ITEM_DIR, COLL_DIR):
        for dp, _, fns in os.walk(root):
            for fn in fns:
                p = os.path.join(dp, fn)
                if fn.endswith(".svg") and p not in files:
                    stale.append(p)

    changed = [p for p, t in files.items() if not os.path.exists(p) or open(p, encoding="utf-8").read() != t]
    if args.check:
        for p in changed + stale:
            print("out of date:", os.path.relpath(p, CONTENT))
        return 1 if (changed or stale) else 0
    for p in changed:
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(files[p])
    for p in stale:
        os.remove(p)
    counts = {}
    for it in ITEMS:
        counts[it.cat] = counts.get(it.cat, 0) + 1
    print(f"{len(files)} files ({len(changed)} written, {len(stale)} removed); items per category: " +
          ", ".join(f"{k} {v}" for k, v in counts.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
