#!/usr/bin/env python3
"""A surprise look with two tabs locked, and a stage picture that makes its dolls again. A new doll is
dressed with "Surprise me" and saved; edited again with the Body and Eyes tabs locked, three more surprise
looks keep those two slots exactly and change the rest. The doll is placed on the stage, the stage pictured
and saved to the album. After a restart the picture is opened from the gallery: "Make this doll again"
sets the stage as pictured (after asking, since a doll stands there), with a new doll wearing the same items
and colours at the same place. A restart, and all of it read back from the save document."""
import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from poppet_e2e import E2EError, expect, main, reach_showroom  # noqa: E402

# No full-screen ads in this journey: the interstitials never fill (the start-up one included).
ADS_CONFIG = {"interstitial": {"outcome": "noFill"}, "rewardedInterstitial": {"outcome": "noFill"}}
LOCKED = {"Body": "1", "Eyes": "3"}   # tab label -> category key in the save document


def worn(slots):
    """The worn slots of a saved doll: category key -> (item, colour)."""
    return {k: (s.get("item_id"), (s.get("color_hue"), s.get("color_sat"), s.get("color_val")))
            for k, s in slots.items() if s.get("item_id", -1) > 0}


def picture_screen(j, rating):
    """The picture screen, with the rating question it asks on its 1st, 3rd and 5th showing closed."""
    if rating:
        j.wait_for(screen="RatePopup", top=True)
        j.tap(name="CloseButton", scene="RatePopup")
    j.wait_for(screen="ShareScreenshot", top=True, state=lambda d: "RatePopup" not in d.get("screens", []))


def save_doll(j, rating):
    j.tap(name="SaveButton", scene="DressRoom")
    picture_screen(j, rating)
    j.tap(name="HomeButton", scene="ShareScreenshot")
    j.wait_for(screen="Showroom", top=True, state=lambda d: d.get("screens") == ["Showroom"])
    j.wait_for(path="SaveCard/EditButton", reachable=True, stable=True)


def only_doll(j):
    dolls = j.user_data().get("characterSaves", {})
    expect(len(dolls) == 1, f"{len(dolls)} dolls saved")
    return next(iter(dolls.values()))


def tap_lock(j, tab):
    """Taps a tab's Surprise lock. The strip shows about four tabs at a time and keeps where it was left, so it
    is first dragged back to its start, then on (the tabs stand in catalogue order) until the tab is in view."""
    def shown():
        strip = j.wait_for(name="TabStrip", kind="scroll", stable=True)
        left, right = strip.rect["x"], strip.rect["x"] + strip.rect["w"]
        locks = j.find_all(name="SurpriseLock", reachable=True, where=lambda e: left + 10 < e.center[0] < right - 10)
        return strip, locks

    def drag(strip, forward):
        y, a, b = strip.center[1], strip.rect["x"] + strip.rect["w"] * 0.8, strip.rect["x"] + strip.rect["w"] * 0.3
        j.drag((a, y) if forward else (b, y), (b, y) if forward else (a, y), duration=0.5)
        j.wait_frames(2)

    last = None
    for _ in range(8):   # back to the start: until the tabs in view stop changing
        strip, locks = shown()
        labels = [e.label for e in locks]
        if labels == last:
            break
        last = labels
        drag(strip, forward=False)
    for _ in range(8):
        strip, locks = shown()
        lock = next((e for e in locks if e.label == f"{tab}, changed by Surprise me"), None)
        if lock:
            j.tap(lock)
            return
        drag(strip, forward=True)
    raise E2EError(f"no Surprise lock for the {tab!r} tab in the strip")


def body(j):
    args = j.ads_config(ADS_CONFIG)

    with j.step("the showroom"):
        reach_showroom(j, args)

    with j.step("a surprise look"):
        j.tap(name="NewCharacterButton")
        j.wait_for(screen="DressRoom", top=True)
        j.tap(name="SurpriseButton", scene="DressRoom")
        j.wait_frames(2)

    with j.step("saved"):
        save_doll(j, True)
        first = worn(only_doll(j)["equipSlots"])
        expect(all(k in first for k in LOCKED.values()), f"the look lacks a body or eyes: {first}")

    with j.step("two tabs locked, three more looks"):
        j.tap(path="SaveCard/EditButton")
        j.wait_for(screen="DressRoom", top=True)
        for tab in LOCKED:
            tap_lock(j, tab)
            j.wait_for(name="SurpriseLock", label=f"{tab}, kept by Surprise me")
        for _ in range(3):
            j.tap(name="SurpriseButton", scene="DressRoom")
            j.wait_frames(2)

    with j.step("saved: the locked slots kept, the rest new"):
        save_doll(j, False)
        second = worn(only_doll(j)["equipSlots"])
        for key in LOCKED.values():
            expect(second.get(key) == first.get(key), f"locked slot {key} changed: {first.get(key)} -> {second.get(key)}")
        expect(second != first, "three surprise looks changed nothing")

    with j.step("on the stage, pictured and saved to the album"):
        j.tap(name="PlaceButton", path="SaveCard/PlaceButton")
        doll = j.wait_for(world=True, name="PlacedCharacter", on_screen=False, stable=True)
        j.tap(doll.center)   # selected and let go: the stage is written
        j.wait_for(state=lambda d: len(j.user_data().get("showroomState", {}).get("charactersInScene", [])) == 1)
        j.tap(name="CaptureButton", scene="Showroom")
        picture_screen(j, True)
        j.tap(name="SaveButton", scene="ShareScreenshot")
        j.wait_for(text_contains="Picture has been saved to", scene="Popup")
        j.tap(kind="button", scene="Popup")
        j.wait_for(screen="ShareScreenshot", top=True, state=lambda d: "Popup" not in d.get("screens", []))
        j.tap(name="HomeButton", scene="ShareScreenshot")
        j.wait_for(screen="Showroom", top=True, state=lambda d: d.get("screens") == ["Showroom"])
        expect(len(j.gallery_pictures("PhotoAlbum")) == 1, "the album holds no picture")

    with j.step("restart: the picture in the gallery"):
        j.restart(args)
        j.wait_for(screen="Showroom", top=True)
        j.tap(name="GalleryButton", scene="Showroom")
        j.wait_for(screen="Gallery", top=True)
        j.tap(name="Picture0", scene="Gallery")
        j.wait_for(text="Make this doll again", scene="Gallery", reachable=True, stable=True)

    with j.step("made again: asked first, then told"):
        before = j.user_data()
        j.tap(text="Make this doll again", scene="Gallery")
        j.wait_for(text_contains="Set the stage as in the picture", scene="Popup")
        j.tap(name="YesButton", scene="Popup")
        j.wait_for(text="Made a doll from the picture.", scene="Popup")
        j.tap(kind="button", scene="Popup")
        j.wait_for(screen="Showroom", top=True, state=lambda d: d.get("screens") == ["Showroom"])

    with j.step("restart: the same doll on the same stage"):
        j.restart(args)
        j.wait_for(screen="Showroom", top=True)
        j.wait_for(world=True, name="PlacedCharacter", on_screen=False)
        j.quit()
        after = j.user_data()
        old_dolls = before["characterSaves"]
        new_ids = [k for k in after["characterSaves"] if k not in old_dolls]
        expect(len(new_ids) == 1, f"{len(new_ids)} new dolls")
        expect(worn(after["characterSaves"][new_ids[0]]["equipSlots"]) == second, "the new doll wears another look")
        old_place = before["showroomState"]["charactersInScene"]
        new_place = after["showroomState"]["charactersInScene"]
        expect(len(new_place) == 1 and str(new_place[0]["characterDataId"]) == new_ids[0],
               f"the stage holds {new_place}")
        for key in ("position_x", "position_y", "rotation", "scale"):
            expect(abs(new_place[0][key] - old_place[0][key]) < 1e-4, f"{key}: {old_place[0][key]} -> {new_place[0][key]}")
        expect(set(old_dolls) <= set(after["characterSaves"]), "a doll that stood on the stage was lost")


if __name__ == "__main__":
    sys.exit(main("picture_recipe", body))
