#!/usr/bin/env python3
"""Trying on before unlocking: in a new doll's dress room a reward hair's offer is answered TRY ON; the doll
wears it with a badge on the Hair Front tab, and the save asks first. "SAVE WITHOUT" saves the doll as it
was, and after a restart the save document holds neither the hair as worn nor as owned."""
import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from poppet_e2e import expect, home_from_first_picture, main, reach_showroom, saved_after_restart  # noqa: E402

ADS_CONFIG = {"interstitial": {"outcome": "noFill"}, "rewardedInterstitial": {"outcome": "noFill"}}
TAB = "Hair Front"
HAIR_FRONT = "10"   # the category key in the save document


def play(j, mark="watch a video", offer="BuyItemPopup"):
    """The journey for a locked item whose cell label says `mark` and whose TRY ON is on the screen `offer`."""
    args = j.ads_config(ADS_CONFIG)

    with j.step("the showroom"):
        reach_showroom(j, args)

    with j.step(f"the {offer} of a locked hair"):
        j.tap(name="NewCharacterButton")
        j.wait_for(screen="DressRoom", top=True)
        tab = j.wait_for(kind="button", path="Content/InventoryTabButton", label=TAB, reachable=True, stable=True)
        j.tap(tab)
        j.wait_for(path="Viewport/Content/InventoryItem", reachable=True, stable=True)
        for _ in range(8):   # the page scrolls down to it
            if j.find(path="Viewport/Content/InventoryItem", label_contains=mark, reachable=True):
                break
            first = j.find(path="Viewport/Content/InventoryItem", reachable=True)
            j.wheel(first.center, -2)
            j.wait_frames(2)
        cell = j.wait_for(path="Viewport/Content/InventoryItem", label_contains=mark, reachable=True, stable=True)
        name = cell.label.split(",")[0]
        j.tap(cell)
        j.wait_for(screen=offer, top=True)
        j.wait_for(text="TRY ON", scene=offer, reachable=True, stable=True)

    with j.step("tried on: worn, with a badge on its tab"):
        j.tap(text="TRY ON", scene=offer)
        j.wait_for(screen="DressRoom", top=True, state=lambda d: offer not in d.get("screens", []))
        j.wait_for(name="TryOnBadge", scene="DressRoom")
        j.wait_for(path="Viewport/Content/InventoryItem", label=f"{name}, {mark}, worn")

    with j.step("the save asks first"):
        j.tap(name="SaveButton", scene="DressRoom")
        j.wait_for(text_contains="trying on items that are not unlocked yet", scene="Popup")
        j.wait_for(text="SAVE WITHOUT", scene="Popup", reachable=True, stable=True)

    with j.step("saved without it"):
        j.tap(text="SAVE WITHOUT", scene="Popup")
        home_from_first_picture(j)

    with j.step("restart: neither worn nor owned"):
        data = saved_after_restart(j, args)
        category, item = j.catalogue_item(TAB, name)
        expect(str(category) == HAIR_FRONT, f"{TAB} is category {category}")
        dolls = data.get("characterSaves", {})
        expect(len(dolls) == 1, f"{len(dolls)} dolls saved")
        slot = next(iter(dolls.values()))["equipSlots"].get(HAIR_FRONT, {})
        expect(slot.get("item_id") != item, f"the tried-on {name} ({item}) was stored as worn")
        expect(str(item) not in data.get("itemsOwned", {}), f"the tried-on {name} ({item}) was stored as owned")


def body(j):
    play(j)


if __name__ == "__main__":
    sys.exit(main("try_on", body))
