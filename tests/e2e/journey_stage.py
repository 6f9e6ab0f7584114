#!/usr/bin/env python3
"""Three dolls on the stage: the first start's callout points at "+"; one doll made and placed three times,
spread left, right and centre, each standing whole between the top buttons and the card strip; the middle
one removed by its own remove button (the others stay); one of the two left grown with its handle, upright
and about its middle; a restart, and the two placements read back from the save document."""
import math
import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from poppet_e2e import expect, main, reach_showroom, save_first_doll  # noqa: E402

ADS_CONFIG = {"interstitial": {"outcome": "noFill"}, "rewardedInterstitial": {"outcome": "noFill"}}
# A placed doll at scale 1: its body's collider box in world units, and the middle of it above the feet.
BODY = (3.6 * 0.55, 8.2 * 0.55)
MIDDLE_Y = 4.0 * 0.55
SPREAD = 170            # window points each side doll is dragged from the centre
THUMB = 66              # the least a touch target measures, window points at 540 across


def dolls(j):
    return j.find_all(world=True, name="PlacedCharacter", on_screen=False)


def wait_dolls(j, count):
    j.wait_for(state=lambda d: len([e for e in d.get("world", []) if e.get("name") == "PlacedCharacter"]) == count)
    return dolls(j)


def placements(j):
    return j.user_data().get("showroomState", {}).get("charactersInScene", [])


def free_stage(j):
    """(top, bottom) window y of the stage between the top buttons (and their captions) and the card strip."""
    tops = j.find_all(scene="Showroom", where=lambda e: e.name in (
        "SettingButton", "ClearButton", "CaptureButton", "SettingButtonCaption", "ClearButtonCaption",
        "CaptureButtonCaption"))
    expect(len(tops) == 6, f"the top buttons and captions: {[e.name for e in tops]}")
    strip = j.wait_for(name="CardStrip", scene="Showroom")
    return max(e.rect["y"] + e.rect["h"] for e in tops), strip.rect["y"]


SOLE = 6                # points the body's box reaches under the ground line the feet stand on


def whole(j, doll, where):
    top, bottom = free_stage(j)
    r = doll.rect
    expect(r["y"] >= top - 1 and r["y"] + r["h"] <= bottom + SOLE,
           f"{where}: the doll spans y {r['y']:.0f}..{r['y'] + r['h']:.0f}, the free stage {top:.0f}..{bottom:.0f}")
    expect(r["x"] >= -1 and r["x"] + r["w"] <= j.probe()["window"]["w"] + 1, f"{where}: the doll leaves the window: {r}")


def press_point(doll):
    """Low on the body, left of the middle: clear of the handle and remove button on the right."""
    r = doll.rect
    return (r["x"] + r["w"] * 0.35, r["y"] + r["h"] * 0.7)


def body(j):
    args = j.ads_config(ADS_CONFIG)

    with j.step("the first start: a callout points at the new-doll button"):
        reach_showroom(j, args)
        callout = j.wait_for(text="Make your first doll", scene="Showroom", stable=True)
        plus = j.wait_for(name="NewCharacterButton", reachable=True, stable=True)
        expect(callout.rect["y"] + callout.rect["h"] <= plus.rect["y"] + 1 and
               callout.rect["x"] <= plus.center[0] <= callout.rect["x"] + callout.rect["w"],
               f"the callout {callout.rect} is not over the new-doll button {plus.rect}")

    with j.step("a doll made and saved: the callout gone"):
        save_first_doll(j)
        expect(not j.find(text="Make your first doll", scene="Showroom"), "the callout stays after the first doll")

    with j.step("three placed side by side, each whole"):
        for n, dx in enumerate((-SPREAD, SPREAD, 0)):
            j.tap(name="PlaceButton", path="SaveCard/PlaceButton")
            new = wait_dolls(j, n + 1)[-1]
            whole(j, new, f"doll {n + 1} as placed")
            if dx:
                start = press_point(new)
                j.drag(start, (start[0] + dx, start[1]), duration=0.8, steps=12)
                j.wait_for(state=lambda d: len(placements(j)) == n + 1, timeout=20)
                j.wait_frames(3)
        shown = sorted(wait_dolls(j, 3), key=lambda e: e.center[0])
        for e, where in zip(shown, ("left", "middle", "right")):
            whole(j, e, f"the {where} doll")
        for a, b in zip(shown, shown[1:]):
            expect(b.center[0] - a.center[0] > SPREAD * 0.8, f"the dolls stand at x {[e.center[0] for e in shown]}")

    with j.step("the middle one selected: its own controls, thumb-sized"):
        middle = shown[1]
        j.tap(press_point(middle))
        remove = j.wait_for(world=True, name="RemoveButton", reachable=True, stable=True)
        handle = j.wait_for(world=True, name="Handle", reachable=True, stable=True)
        top, bottom = free_stage(j)
        for knob in (remove, handle):
            expect(min(knob.rect["w"], knob.rect["h"]) >= THUMB, f"{knob.name} is {knob.rect['w']:.0f} x {knob.rect['h']:.0f}")
            expect(top <= knob.rect["y"] and knob.rect["y"] + knob.rect["h"] <= bottom,
                   f"{knob.name} {knob.rect} leaves the stage between y {top:.1f} and {bottom:.1f}")
        expect(abs(remove.center[0] - (middle.rect["x"] + middle.rect["w"])) < THUMB,
               f"the remove button {remove.center} is not beside the middle doll {middle.rect}")
        expect(len(placements(j)) == 3, f"{len(placements(j))} placements stored")

    with j.step("the middle one removed by its own button"):
        j.tap(remove)
        left_right = wait_dolls(j, 2)
        j.wait_for(state=lambda d: len(placements(j)) == 2, timeout=20)
        xs = sorted(e.center[0] for e in left_right)
        expect(abs(xs[0] - shown[0].center[0]) < 3 and abs(xs[1] - shown[2].center[0]) < 3,
               f"the dolls left stand at {xs}, not where the left and right ones stood")
        stored = sorted(placements(j), key=lambda p: p["position_x"])
        expect(stored[0]["position_x"] < -0.5 < 0.5 < stored[1]["position_x"], f"the stored placements: {stored}")

    with j.step("the left one grown with its handle, upright"):
        left = min(dolls(j), key=lambda e: e.center[0])
        k = left.rect["h"] / BODY[1]                       # window points a world unit at scale 1
        feet = left.center
        middle_point = (feet[0], feet[1] - MIDDLE_Y * k)
        j.tap(press_point(left))
        handle = j.wait_for(world=True, name="Handle", reachable=True, stable=True)
        hx, hy = handle.center
        # Outwards from the doll's middle, the finger wandering 3 degrees off the line.
        a = math.atan2(hy - middle_point[1], hx - middle_point[0]) + math.radians(3)
        d = 1.4 * math.hypot(hx - middle_point[0], hy - middle_point[1])
        end = (middle_point[0] + d * math.cos(a), middle_point[1] + d * math.sin(a))
        j.drag(handle.center, end, duration=0.8, steps=10)
        j.wait_frames(3)
        grown = placements(j)[-1]
        expect(grown["scale"] > 1.25, f"the handle did not grow the doll: {grown}")
        expect(grown["rotation"] == 0, f"a drag to scale turned the doll by {grown['rotation']} degrees")
        now = min(dolls(j), key=lambda e: e.center[0])
        new_middle = (now.center[0], now.center[1] - MIDDLE_Y * k * grown["scale"])
        expect(math.dist(new_middle, middle_point) < 4, f"the doll's middle moved from {middle_point} to {new_middle}")
        before_restart = placements(j)

    with j.step("restart: the two dolls as left"):
        j.restart(args)
        j.wait_for(screen="Showroom", top=True)
        wait_dolls(j, 2)
        expect(placements(j) == before_restart, f"the placements changed over the restart:\n{before_restart}\n{placements(j)}")
        right = max(dolls(j), key=lambda e: e.center[0])
        whole(j, right, "the right doll after the restart")
        j.quit()
        stored = j.user_data()["showroomState"]["charactersInScene"]
        expect(len(stored) == 2 and all(p["rotation"] == 0 for p in stored), f"stored: {stored}")


if __name__ == "__main__":
    sys.exit(main("stage", body))
