#!/usr/bin/env python3
"""A new doll: from the showroom into the dress room, dressed from eight categories (the tab strip dragged
to reach the later ones), one item recoloured with a palette swatch and one with the hue slider, reset
answered NO (the doll unchanged) and then YES (the default doll), dressed again and saved; the picture
screen, the picture saved to the gallery's "PhotoAlbum" and read back; home to the showroom and the doll's
card; a restart, and the doll read back from the save document with the items and colours chosen here."""
import colorsys
import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from poppet_e2e import E2EError, expect, main, pixel_difference, png_size, reach_showroom  # noqa: E402

# The tabs to dress from, in the strip's order; the last two lie beyond the strip's right edge at first.
CATEGORIES = ["Body", "Hair Front", "Hair Back", "Brows", "Eyes", "Lips", "Tops", "Bottoms"]
SWATCH_CATEGORY = "Hair Front"   # recoloured with a palette swatch
SWATCH_INDEX = 5
SLIDER_CATEGORY = "Tops"         # recoloured with the hue slider
SLIDER_TARGET = 0.3              # where along the hue strip the handle is dropped (0: bottom, 1: top),
                                 # or 0.4 further when the strip shows about that hue already
# No full-screen ads in this journey: the interstitials never fill (the start-up one included).
ADS_CONFIG = {"interstitial": {"outcome": "noFill"}, "rewardedInterstitial": {"outcome": "noFill"}}
SKIP_LABELS = (", worn", "locked", "watch a video")


def item_name(label):
    return label.split(",")[0].strip()


def open_tab(j, category, order):
    """Taps a category's tab, first dragging the tab strip towards it until it is in view."""
    for _ in range(8):
        strip = j.wait_for(name="TabStrip", kind="scroll")
        left, right = strip.rect["x"], strip.rect["x"] + strip.rect["w"]
        tabs = j.find_all(kind="button", path="Content/InventoryTabButton", reachable=True,
                          where=lambda e: left + 20 < e.center[0] < right - 20)
        tab = next((t for t in tabs if t.label == category), None)
        if tab:
            j.tap(tab)
            j.wait_for(path="Viewport/Content/InventoryItem", label_contains=", worn", stable=True)
            return
        shown = [order.index(t.label) for t in tabs if t.label in order]
        forward = not shown or order.index(category) > max(shown)
        y = strip.center[1]
        a, b = left + strip.rect["w"] * 0.8, left + strip.rect["w"] * 0.3
        j.drag((a, y) if forward else (b, y), (b, y) if forward else (a, y), duration=0.5)
        j.wait_for(name="TabStrip", kind="scroll", stable=True)
        j.wait_frames(2)
    raise E2EError(f"no tab {category!r} in the strip")


def wear_first_free_item(j, category):
    """Puts on the first item of the open page that is owned and not worn; returns its name."""
    items = j.find_all(path="Viewport/Content/InventoryItem", kind="button", reachable=True)
    choices = [e for e in items if e.label and item_name(e.label) != "None"
               and not any(s in e.label for s in SKIP_LABELS)]
    expect(choices, f"{category}: no item to put on among {[e.label for e in items]}")
    name = item_name(choices[0].label)
    j.tap(choices[0])
    j.wait_for(path="Viewport/Content/InventoryItem", label=f"{name}, worn")
    return name


def picker_shown(j):
    return j.wait_for(name="PaletteTab", kind="button", path="ColorPickerPanel/PaletteTab", reachable=True,
                      stable=True, timeout=20)


def pick_swatch(j):
    """Taps a palette swatch; returns its colour (r, g, b, 0..1)."""
    picker_shown(j)
    if not j.find(name="ColorPaletteItem", kind="button", reachable=True):
        j.tap(name="PaletteTab", kind="button")   # the picker keeps the page it was left on
        j.wait_for(name="ColorPaletteItem", kind="button", reachable=True, stable=True)
    swatches = j.find_all(name="ColorPaletteItem", kind="button", reachable=True)
    expect(len(swatches) > SWATCH_INDEX, f"only {len(swatches)} swatches")
    # Thumb-sized and apart: at least 66 points across and 8 between neighbours in a row.
    for a, b in zip(swatches, swatches[1:]):
        expect(min(a.rect["w"], a.rect["h"]) >= 66, f"a swatch is {a.rect['w']:.1f} x {a.rect['h']:.1f} points")
        if abs(a.rect["y"] - b.rect["y"]) < 1:
            gap = b.rect["x"] - (a.rect["x"] + a.rect["w"])
            expect(gap >= 8, f"swatches {gap:.1f} points apart")
    swatch = swatches[SWATCH_INDEX]
    j.tap(swatch)
    j.wait_frames(2)
    return tuple(swatch.color[:3])


def drag_hue(j):
    """On the picker's custom page: a tap in the saturation/value square (a strong colour), then a drag of
    the hue slider's handle. Returns the slider's value afterwards."""
    picker_shown(j)
    j.tap(name="CustomTab", kind="button")
    hue = j.wait_for(kind="slider", path="ColorPicker/Hue", reachable=True, stable=True)
    expect(hue.rect["w"] >= 66, f"the hue strip is {hue.rect['w']:.1f} points wide")
    square = j.wait_for(path="ColorPicker/SaturationValue", reachable=True)
    j.tap(square.point(0.85, 0.15))   # x: saturation, y: value (top: full)
    j.wait_frames(2)
    handle = j.wait_for(path="ColorPicker/Hue/Handle Slide Area/Handle")
    # The strip keeps its hue over a reset (the slot's colour is grey then): aim away from where it is.
    target = SLIDER_TARGET if abs(hue.value - SLIDER_TARGET) > 0.15 else SLIDER_TARGET + 0.4
    top, bottom = hue.rect["y"], hue.rect["y"] + hue.rect["h"]
    j.drag(handle.center, (hue.center[0], bottom - (bottom - top) * target), duration=0.6, steps=10)
    j.wait_for(kind="slider", path="ColorPicker/Hue", where=lambda e: abs(e.value - target) < 0.05, timeout=20)
    j.wait_frames(2)
    return j.find(kind="slider", path="ColorPicker/Hue").value


def dress(j):
    """Dresses the doll from every category, recolouring two; returns {category: (item, colour)}."""
    chosen = {}
    order = j.catalogue_categories()
    for category in CATEGORIES:
        open_tab(j, category, order)
        name = wear_first_free_item(j, category)
        colour = None
        if category == SWATCH_CATEGORY:
            colour = ("swatch", pick_swatch(j))
        elif category == SLIDER_CATEGORY:
            colour = ("hue", drag_hue(j))
        chosen[category] = (name, colour)
        j.log(f"  {category}: {name} {colour or ''}")
    return chosen


def doll_rect(j):
    """The doll on the stage once it has stopped moving (window points)."""
    return j.wait_for(world=True, name="Character", stable=True).rect


def answer_reset(j, answer):
    j.tap(name="ResetButton", scene="DressRoom")
    j.wait_for(screen="Popup", top=True)
    question = j.wait_for(text_contains="reset your character", scene="Popup")
    expect(question, "the reset question is not shown")
    j.tap(name="YesButton" if answer else "NoButton", scene="Popup")
    j.wait_for(screen="DressRoom", top=True, state=lambda d: "Popup" not in d.get("screens", []))
    j.wait_frames(3)


def wait_for_card(j):
    """Waits for the one saved doll's card in the showroom's strip; returns the name it shows."""
    j.wait_for(name="SaveCard", path="Cards/Viewport/Content/SaveCard", reachable=True, stable=True)
    cards = j.find_all(name="SaveCard", path="Cards/Viewport/Content/SaveCard")
    expect(len(cards) == 1, f"{len(cards)} cards in the strip")
    name = j.wait_for(path="SaveCard/NameInput/Text Area/Text")
    expect(name.text, "the card shows no name")
    return name.text


def check_colour(slot, colour, category):
    kind, value = colour
    # Stored as HSV, each times 255.
    stored = tuple(slot.get(k, 0.0) / 255.0 for k in ("color_hue", "color_sat", "color_val"))
    if kind == "swatch":
        h, s, v = colorsys.rgb_to_hsv(*value)
        close = abs(stored[1] - s) < 0.02 and abs(stored[2] - v) < 0.02 and (
            s < 0.02 or min(abs(stored[0] - h), 1 - abs(stored[0] - h)) < 0.02)
        expect(close, f"{category}: stored colour (h, s, v) {stored} is not the swatch's {(h, s, v)}")
    else:
        expect(abs(stored[0] - value) < 0.02, f"{category}: stored hue {stored[0]} is not the slider's {value}")
        expect(stored[1] > 0.5 and stored[2] > 0.5, f"{category}: stored colour {stored} is not a strong colour")


def body(j):
    args = j.ads_config(ADS_CONFIG)

    with j.step("the showroom"):
        reach_showroom(j, args)

    with j.step("a new doll in the dress room"):
        j.tap(name="NewCharacterButton")
        j.wait_for(screen="DressRoom", top=True)
        j.wait_for(name="SaveButton", scene="DressRoom", reachable=True, stable=True)
        default_rect = doll_rect(j)
        default_shot = j.screenshot("default doll")

    with j.step("dressed from eight categories, two recoloured"):
        chosen = dress(j)
        expect(chosen[SWATCH_CATEGORY][1] and chosen[SLIDER_CATEGORY][1][1] is not None, "a recolour failed")

    with j.step("reset answered NO: the doll unchanged"):
        before_rect = doll_rect(j)
        before = j.screenshot("before reset")
        answer_reset(j, False)
        after_rect = doll_rect(j)
        after = j.screenshot("after NO")
        expect(after_rect == before_rect, f"the doll moved: {before_rect} -> {after_rect}")
        diff = pixel_difference(before, after, before_rect)
        expect(diff < 0.01, f"the doll changed after NO: {diff:.1%} of its pixels differ")
        expect(j.find(path="Viewport/Content/InventoryItem", label=f"{chosen[CATEGORIES[-1]][0]}, worn"),
               "the open page's item is no longer worn")

    with j.step("reset answered YES: the default doll"):
        answer_reset(j, True)
        rect = doll_rect(j)
        expect(rect == default_rect, f"the doll is not back in its place: {rect} vs {default_rect}")
        now = j.screenshot("after YES")
        diff = pixel_difference(default_shot, now, rect)
        expect(diff < 0.01, f"the doll after YES is not the default doll: {diff:.1%} of its pixels differ")
        diff_dressed = pixel_difference(before, now, rect)
        expect(diff_dressed > 0.05, f"the reset doll looks like the dressed one ({diff_dressed:.1%} differ)")

    with j.step("dressed again"):
        chosen = dress(j)

    with j.step("saved: the picture screen"):
        j.tap(name="SaveButton", scene="DressRoom")
        # The first showing of the picture screen asks for a rating on top of it: closed unanswered.
        j.wait_for(screen="RatePopup", top=True)
        j.wait_for(text="Enjoying Poppet?", scene="RatePopup")
        j.tap(name="CloseButton", scene="RatePopup")
        j.wait_for(screen="ShareScreenshot", top=True)
        j.wait_for(name="SaveButton", scene="ShareScreenshot", reachable=True, stable=True)

    with j.step("the picture saved to the gallery"):
        j.tap(name="SaveButton", scene="ShareScreenshot")
        j.wait_for(screen="Popup", top=True)
        j.wait_for(text_contains="Picture has been saved to", scene="Popup")
        pictures = j.gallery_pictures("PhotoAlbum")
        expect(len(pictures) == 1, f"the album holds {len(pictures)} pictures")
        size = png_size(pictures[0])
        doc = j.probe()
        expect(size == (int(doc["window"]["w"]), int(doc["window"]["h"])),
               f"the picture is {size[0]}x{size[1]}, the game view {doc['window']}")
        j.tap(kind="button", scene="Popup")

    with j.step("home: the showroom with the doll's card"):
        j.wait_for(screen="ShareScreenshot", top=True, state=lambda d: "Popup" not in d.get("screens", []))
        j.tap(name="HomeButton", scene="ShareScreenshot")
        j.wait_for(screen="Showroom", top=True, state=lambda d: d.get("screens") == ["Showroom"])
        card_name = wait_for_card(j)
        j.log(f"  the card of {card_name!r}")

    with j.step("restart: the card is still there"):
        j.restart(args)
        j.wait_for(screen="Showroom", top=True)
        expect(wait_for_card(j) == card_name, "the card's name changed over the restart")

    with j.step("the doll read back from the save document"):
        j.quit()
        data = j.user_data()
        dolls = data.get("characterSaves", {})
        expect(len(dolls) == 1, f"{len(dolls)} dolls saved")
        doll = next(iter(dolls.values()))
        expect(card_name == doll.get("displayName") or card_name == f"Doll #{doll.get('id')}",
               f"the card said {card_name!r} for doll {doll.get('id')} named {doll.get('displayName')!r}")
        slots = doll.get("equipSlots", {})
        for category, (name, colour) in chosen.items():
            cat_id, item_id = j.catalogue_item(category, name)
            slot = slots.get(str(cat_id))
            expect(slot and slot.get("item_id") == item_id,
                   f"{category}: the saved doll wears {slot and slot.get('item_id')}, not {name} ({item_id})")
            if colour:
                check_colour(slot, colour, category)
        placed = data.get("showroomState", {}).get("charactersInScene", [])
        j.log(f"  saved doll {doll.get('id')} with {len(slots)} slots; {len(placed)} placed in the showroom")


if __name__ == "__main__":
    sys.exit(main("new_doll", body))
