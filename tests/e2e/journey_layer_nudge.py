#!/usr/bin/env python3
"""A layer nudge seen in the picture: a new doll with long back hair is pictured and saved, then its back
hair is moved up a layer (over the body) and it is pictured and saved again. The two saved pictures differ
over the doll, and after a restart the save document holds the nudge on the back-hair slot only."""
import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from poppet_e2e import expect, main, pixel_difference, reach_showroom, saved_after_restart  # noqa: E402

ADS_CONFIG = {"interstitial": {"outcome": "noFill"}, "rewardedInterstitial": {"outcome": "noFill"}}
TAB = "Hair Back"
HAIR = "Long Straight"
HAIR_BACK = "11"   # the category key in the save document


def picture(j, rating):
    """Saves the doll, saves its picture to the album and comes back to the dress room; the picture's path."""
    before = len(j.gallery_pictures("PhotoAlbum"))
    j.tap(name="SaveButton", scene="DressRoom")
    if rating:
        j.wait_for(screen="RatePopup", top=True)
        j.tap(name="CloseButton", scene="RatePopup")
    j.wait_for(screen="ShareScreenshot", top=True, state=lambda d: "RatePopup" not in d.get("screens", []))
    j.tap(name="SaveButton", scene="ShareScreenshot")
    j.wait_for(text_contains="Picture has been saved to", scene="Popup")
    j.tap(kind="button", scene="Popup")
    j.wait_for(screen="ShareScreenshot", top=True, state=lambda d: "Popup" not in d.get("screens", []))
    j.back()
    j.wait_for(screen="DressRoom", top=True, state=lambda d: "ShareScreenshot" not in d.get("screens", []))
    j.wait_for(state=lambda d: len(j.gallery_pictures("PhotoAlbum")) == before + 1)
    return j.gallery_pictures("PhotoAlbum")[-1]


def body(j):
    args = j.ads_config(ADS_CONFIG)

    with j.step("the showroom"):
        reach_showroom(j, args)

    with j.step("long back hair"):
        j.tap(name="NewCharacterButton")
        j.wait_for(screen="DressRoom", top=True)
        j.tap(kind="button", path="Content/InventoryTabButton", label=TAB)
        j.tap(path="Viewport/Content/InventoryItem", label=HAIR)
        j.wait_for(path="Viewport/Content/InventoryItem", label=f"{HAIR}, worn", stable=True)
        j.wait_for(world=True, name="Character", stable=True)

    with j.step("pictured as it is"):
        plain = picture(j, True)

    with j.step("the back hair up a layer"):
        j.tap(name="LayerUpButton", scene="DressRoom")
        j.wait_for(name="LayerUpButton", scene="DressRoom", where=lambda e: not e.interactable)
        doll = j.wait_for(world=True, name="Character", stable=True)

    with j.step("pictured again: the hair over the body"):
        nudged = picture(j, False)
        diff = pixel_difference(plain, nudged, doll.rect)
        expect(diff > 0.01, f"the nudge does not show in the picture: {diff:.2%} of the doll's pixels differ")
        j.log(f"  {diff:.1%} of the doll's pixels differ")

    with j.step("restart: the nudge stored on its slot"):
        j.tap(name="BackButton", scene="DressRoom")
        j.wait_for(screen="Showroom", top=True, state=lambda d: d.get("screens") == ["Showroom"])
        dolls = saved_after_restart(j, args).get("characterSaves", {})
        expect(len(dolls) == 1, f"{len(dolls)} dolls saved")
        slots = next(iter(dolls.values()))["equipSlots"]
        expect(slots.get(HAIR_BACK, {}).get("layer_nudge") == 1, f"the back hair's slot is {slots.get(HAIR_BACK)}")
        others = [k for k, s in slots.items() if k != HAIR_BACK and "layer_nudge" in s]
        expect(not others, f"other slots carry a nudge: {others}")


if __name__ == "__main__":
    sys.exit(main("layer_nudge", body))
