#!/usr/bin/env python3
"""Hair front and back coloured together: a new doll wears a free colourable front and back hair; one swatch
picked on the back hair, with the colour panel's "Front + back" link on as it starts, colours both halves.
After saving and a restart the save document holds the same colour in both slots."""
import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from poppet_e2e import expect, home_from_first_picture, main, reach_showroom, saved_after_restart  # noqa: E402

ADS_CONFIG = {"interstitial": {"outcome": "noFill"}, "rewardedInterstitial": {"outcome": "noFill"}}
HALVES = (("Hair Front", 10), ("Hair Back", 11))   # tab and the category key in the save document
CELL = "Viewport/Content/InventoryItem"


def first_free_colourable(j, category):
    rows = j.catalogue("SELECT display_name FROM CosmeticItemData WHERE category_id = ? AND collection_id = 0 "
                       "AND is_colorable = 1 AND filename NOT LIKE '0%' ORDER BY show_priority, id LIMIT 1", (category,))
    expect(bool(rows), f"the catalogue has no free colourable hair in category {category}")
    return rows[0][0]


def wear(j, tab_label, name):
    tab = j.wait_for(kind="button", path="Content/InventoryTabButton", label=tab_label, reachable=True, stable=True)
    j.tap(tab)
    j.wait_for(path=CELL, reachable=True, stable=True)
    for _ in range(12):   # the page scrolls down to it
        if j.find(path=CELL, label=name, reachable=True):
            break
        first = j.find(path=CELL, reachable=True)
        j.wheel(first.center, -2)
        j.wait_frames(2)
    j.tap(j.wait_for(path=CELL, label=name, reachable=True, stable=True))
    j.wait_for(path=CELL, label=f"{name}, worn")


def body(j):
    args = j.ads_config(ADS_CONFIG)

    with j.step("the showroom"):
        reach_showroom(j, args)

    with j.step("a front and a back hair worn, the link shown"):
        j.tap(name="NewCharacterButton")
        j.wait_for(screen="DressRoom", top=True)
        for tab_label, category in HALVES:
            wear(j, tab_label, first_free_colourable(j, category))
        j.wait_for(text="Front + back", scene="DressRoom", reachable=True, stable=True)

    with j.step("one swatch colours both halves"):
        swatches = [s for s in j.find_all(name="ColorPaletteItem", scene="DressRoom") if s.reachable]
        expect(len(swatches) >= 5, f"{len(swatches)} swatches reachable")
        j.tap(swatches[4])   # a strong colour of the first rows, not white
        j.wait_frames(4)

    with j.step("saved"):
        j.tap(name="SaveButton", scene="DressRoom")
        home_from_first_picture(j)

    with j.step("restart: both halves hold the colour"):
        dolls = saved_after_restart(j, args).get("characterSaves", {})
        expect(len(dolls) == 1, f"{len(dolls)} dolls saved")
        slots = next(iter(dolls.values()))["equipSlots"]
        colours = [tuple(slots.get(str(c), {}).get(k) for k in ("color_hue", "color_sat", "color_val")) for _, c in HALVES]
        expect(colours[0] == colours[1], f"front {colours[0]} and back {colours[1]} differ")
        expect(any(v for v in colours[0] if v), f"the hair was not coloured: {colours[0]}")


if __name__ == "__main__":
    sys.exit(main("hair_link", body))
