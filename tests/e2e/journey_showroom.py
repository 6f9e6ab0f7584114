#!/usr/bin/env python3
"""The showroom's stage: a doll made and saved (the dress room's save, the picture screen, home), its card
renamed with non-ASCII text, the doll placed on the stage twice; the front one dragged, scaled with the
wheel and with Shift+drag, turned with Ctrl+drag, and resized with its on-stage handle without turning; the back
one brought to the front by tapping it (selecting a doll is the showroom's layer control) and dragged; the
background and the effect changed from the panel; a picture taken and saved. A restart, and the same stage
read back from the save document and from the probe: both placements with their poses, the order, the
background and the effect, and the name on the card.

Two-finger pinches and twists cannot be made with X input (one pointer); the in-process gesture tests and
the soak cover them. Here the single-pointer alternatives are used."""
import math
import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from poppet_e2e import E2EError, expect, main, pixel_difference, png_size, reach_showroom, save_first_doll  # noqa: E402

# No full-screen ads in this journey: the interstitials never fill (the start-up one included).
ADS_CONFIG = {"interstitial": {"outcome": "noFill"}, "rewardedInterstitial": {"outcome": "noFill"}}
# Latin with an accent, a Hebrew word (drawn right to left by its own face) and an emoji (Symbola).
NAME = "Zoë שרה 🌸"
UNDRAWABLE = "\ue000"     # private use: no face has it, so the field refuses it with a hint
BACKGROUND = "Flower Garden"
# A placed doll at scale 1 in world units: the stage draws the 8.2-unit doll at BODY, so its body's
# collider box (size, centre above the feet) is this big. Its remove button and scale handle keep their
# own size beside the body; the pose is read from the save document, written at every lift.
BODY = 0.55
COLLIDER = (3.6 * BODY, 8.2 * BODY)
COLLIDER_CENTRE_Y = 4.0 * BODY
WHEEL_STEP = 1.1           # growth per wheel notch
SHIFT_DRAG_PER_POINT = 0.005   # a Shift+drag scales by e^(points up * this)
# The stage between the top buttons and the card strip, window points: where pictures are compared.
STAGE_AREA = {"x": 0, "y": 180, "w": 540, "h": 540}


class Stage:
    """Window points of the stage's world units, measured on a doll placed at the origin with scale 1 and
    no turn: `k` points per unit, `origin` the window point of world (0, 0). y goes up in the world."""

    def __init__(self, doll):
        self.k = doll.rect["h"] / COLLIDER[1]
        self.origin = doll.center

    def to_window(self, x, y):
        return (self.origin[0] + self.k * x, self.origin[1] - self.k * y)

    def to_world(self, p):
        return ((p[0] - self.origin[0]) / self.k, (self.origin[1] - p[1]) / self.k)

    def on_doll(self, pose, lx, ly):
        """The window point of doll-local (lx, ly) for a pose (x, y, degrees, scale)."""
        x, y, degrees, scale = pose
        a = math.radians(degrees)
        wx = x + scale * (lx * math.cos(a) - ly * math.sin(a))
        wy = y + scale * (lx * math.sin(a) + ly * math.cos(a))
        return self.to_window(wx, wy)


def dolls(j):
    """The placed dolls in the probe, in the stage's child order (the order they were placed in this run)."""
    return j.find_all(world=True, name="PlacedCharacter", on_screen=False)


def wait_dolls(j, count):
    j.wait_for(state=lambda d: len([e for e in d.get("world", []) if e.get("name") == "PlacedCharacter"]) == count)
    return dolls(j)


def selected_pose(j, stage):
    """(x, y, degrees, scale) of the selected doll once its controls show and stand still: the selection is
    the last placement, and every lift wrote it."""
    j.wait_for(world=True, name="Handle", on_screen=False, stable=True)
    j.wait_for(world=True, name="RemoveButton", on_screen=False, stable=True)
    return pose_of(stored_placements(j)[-1])


def centre_of(pose):
    """The world point of the middle of a doll's body in `pose`: what the handle scales about."""
    x, y, degrees, scale = pose
    a = math.radians(degrees)
    return (x - scale * COLLIDER_CENTRE_Y * math.sin(a), y + scale * COLLIDER_CENTRE_Y * math.cos(a))


def stored_placements(j):
    return j.user_data().get("showroomState", {}).get("charactersInScene", [])


def pose_of(placement):
    return (placement["position_x"], placement["position_y"], placement["rotation"], placement["scale"])


def close_pose(a, b, where, position=0.05, degrees=1.0, scale=0.02):
    da = (a[2] - b[2] + 180.0) % 360.0 - 180.0
    ok = abs(a[0] - b[0]) < position and abs(a[1] - b[1]) < position and abs(da) < degrees and \
        abs(a[3] - b[3]) < scale * max(a[3], b[3])
    expect(ok, f"{where}: pose {fmt(a)} is not {fmt(b)}")


def fmt(p):
    return f"(x {p[0]:.3f}, y {p[1]:.3f}, {p[2]:.1f} deg, scale {p[3]:.3f})"


def inside(pose, stage, p):
    """Whether window point p lies on the body collider of a doll in `pose`."""
    x, y, degrees, scale = pose
    wx, wy = stage.to_world(p)
    a = math.radians(-degrees)
    lx = ((wx - x) * math.cos(a) - (wy - y) * math.sin(a)) / scale
    ly = ((wx - x) * math.sin(a) + (wy - y) * math.cos(a)) / scale
    return abs(lx) < COLLIDER[0] / 2 and abs(ly - COLLIDER_CENTRE_Y) < COLLIDER[1] / 2


# Points to press a doll at (world units at scale 1, from its feet), best first: the lower body, then its sides.
PRESS_POINTS = [(BODY * x, BODY * y) for x, y in
                [(0.0, 2.0), (1.2, 2.0), (-1.2, 2.0), (1.2, 4.5), (-1.2, 4.5), (0.0, 6.5), (1.2, 1.0), (-1.2, 1.0)]]


def press_point(j, stage, pose, others):
    """A window point on the doll in `pose` that no other doll covers, clear of the selected doll's handle
    and remove button and of the UI (the card strip at the bottom, the top buttons)."""
    knobs = [e.rect for e in j.find_all(world=True, on_screen=False, where=lambda e: e.name in ("Handle", "RemoveButton"))]

    def on_knob(p):
        return any(r["x"] - 10 < p[0] < r["x"] + r["w"] + 10 and r["y"] - 10 < p[1] < r["y"] + r["h"] + 10 for r in knobs)

    for lx, ly in PRESS_POINTS:
        p = stage.on_doll(pose, lx, ly)
        if 180 < p[1] < 720 and 0 < p[0] < 540 and not on_knob(p) and not any(inside(o, stage, p) for o in others):
            return p
    raise E2EError(f"no free point on the doll {fmt(pose)} beside {[fmt(o) for o in others]}")


def tap_doll(j, stage, pose, others=()):
    """Taps a doll where the others do not stand; returns the selected doll's pose as its handle shows it."""
    j.tap(press_point(j, stage, pose, others))
    j.wait_for(world=True, name="Handle", on_screen=False, stable=True)
    j.wait_frames(2)
    return selected_pose(j, stage)


def drag_doll(j, stage, pose, dx_points, others=()):
    start = press_point(j, stage, pose, others)
    j.drag(start, (start[0] + dx_points, start[1]), duration=0.8, steps=12)
    j.wait_frames(3)
    return selected_pose(j, stage)


def open_panel_tab(j, tab):
    if not j.find(name="HideInventoryButton", scene="Showroom", reachable=True):
        j.tap(name="ShowInventoryButton", scene="Showroom")
        j.wait_for(name="HideInventoryButton", scene="Showroom", reachable=True, stable=True)
    j.tap(kind="button", path="Content/InventoryTabButton", label=tab, scene="Showroom")
    j.wait_for(path="Viewport/Content/InventoryItem", scene="Showroom",
               where=lambda e: f"Page_{tab.lower()}/" in e.path, reachable=True, stable=True)


def free_items(j, tab):
    items = j.find_all(path="Viewport/Content/InventoryItem", kind="button", scene="Showroom", reachable=True,
                       where=lambda e: f"Page_{tab.lower()}/" in e.path)
    return [e for e in items if e.label and not any(s in e.label for s in ("locked", "watch a video"))]


def close_panel(j):
    j.tap(name="HideInventoryButton", scene="Showroom")
    j.wait_for(name="ShowInventoryButton", scene="Showroom", reachable=True, stable=True)


def body(j):
    args = j.ads_config(ADS_CONFIG)

    with j.step("the showroom"):
        reach_showroom(j, args)

    with j.step("a doll made and saved: its card"):
        save_first_doll(j)
        saved = j.user_data()["characterSaves"]
        expect(len(saved) == 1, f"{len(saved)} dolls saved")
        doll_id = next(iter(saved.values()))["id"]

    with j.step("the card renamed"):
        field = j.wait_for(kind="input", path="SaveCard/NameInput", reachable=True, stable=True)
        j.tap(field)
        j.wait_frames(2)
        j.key("ctrl+a")
        j.type(UNDRAWABLE)
        j.wait_for(path="SaveCard/NameInput/Refused Hint/Text", text="That character cannot be shown", timeout=10)
        j.screenshot("a character no face has refused")
        j.type(NAME)
        # Return only once the field shows every character: the field reads a frame's keys before its text,
        # so a character arriving in Return's frame would be dropped.
        j.wait_for(kind="input", path="SaveCard/NameInput", where=lambda e: e.value == NAME, timeout=20)
        j.key("Return")
        j.wait_for(state=lambda d: j.user_data()["characterSaves"][str(doll_id)].get("displayName") == NAME)

    with j.step("placed twice"):
        j.tap(name="PlaceButton", path="SaveCard/PlaceButton")
        first = wait_dolls(j, 1)[0]
        stage = Stage(first)
        j.log(f"  {stage.k:.2f} points a unit, world origin at {stage.origin}")
        j.tap(name="PlaceButton", path="SaveCard/PlaceButton")
        both = wait_dolls(j, 2)
        expect(all(e.center == first.center for e in both), f"the second doll is not placed where the first is: {both}")
        home = (0.0, 0.0, 0.0, 1.0)

    with j.step("the front doll dragged"):
        # The second doll is in front: a tap on the two of them selects it.
        front = tap_doll(j, stage, home)
        close_pose(front, home, "the front doll selected")
        front = drag_doll(j, stage, front, -140)
        moved = stage.to_world((stage.origin[0] - 140, stage.origin[1]))
        close_pose(front, (moved[0], 0.0, 0.0, 1.0), "dragged 140 points left")

    with j.step("scaled with the wheel"):
        before = front
        j.wheel(stage.on_doll(front, 0.0, COLLIDER_CENTRE_Y), -2)   # two notches down: smaller
        want = before[3] / WHEEL_STEP ** 2
        # No finger lifts after a wheel turn: the scale is written all the same (a quit now keeps it).
        j.wait_for(state=lambda d: abs(stored_placements(j)[-1]["scale"] - want) < 0.01 * want, timeout=10)
        front = selected_pose(j, stage)
        close_pose(front, (before[0], before[1], before[2], want), "two wheel notches down")

    with j.step("scaled with Shift+drag"):
        before = front
        start = stage.on_doll(front, 0.0, COLLIDER_CENTRE_Y * 0.75)
        j.shift_drag(start, (start[0], start[1] - 50), duration=0.8, steps=10)
        j.wait_frames(3)
        front = selected_pose(j, stage)
        expect(front[3] > before[3] * 1.1, f"Shift+drag up did not grow the doll: {fmt(before)} -> {fmt(front)}")
        expect(front[3] < before[3] * math.exp(60 * SHIFT_DRAG_PER_POINT),
               f"Shift+drag up 50 points grew the doll too much: {fmt(before)} -> {fmt(front)}")
        close_pose(front, (before[0], before[1], before[2], front[3]), "Shift+drag moves nothing else")

    with j.step("turned with Ctrl+drag"):
        before = front
        # A sweep around the doll's feet (its position) from straight above them to 25 degrees to the left.
        feet = stage.on_doll(front, 0.0, 0.0)
        radius = 3.0 * BODY * front[3] * stage.k
        sweep = math.radians(25.0)
        start = (feet[0], feet[1] - radius)
        end = (feet[0] - radius * math.sin(sweep), feet[1] - radius * math.cos(sweep))
        j.ctrl_drag(start, end, duration=0.8, steps=10)
        j.wait_frames(3)
        front = selected_pose(j, stage)
        turned = (front[2] - before[2] + 180.0) % 360.0 - 180.0
        expect(15.0 < turned < 35.0, f"Ctrl+drag turned the doll by {turned:.1f} degrees, not about 25 (counter-clockwise)")
        close_pose(front, (before[0], before[1], front[2], before[3]), "Ctrl+drag moves nothing else")

    with j.step("resized with the handle, upright"):
        before = front
        handle = j.wait_for(world=True, name="Handle", on_screen=False, reachable=True, stable=True)
        # Away from the doll's middle by a half, along the line through the handle: larger, and the turn
        # it had is kept (the handle stands a doll upright only within a few degrees of upright).
        middle = stage.to_window(*centre_of(front))
        hx, hy = handle.center
        end = (middle[0] + (hx - middle[0]) * 1.5, middle[1] + (hy - middle[1]) * 1.5)
        j.drag(handle.center, end, duration=0.8, steps=10)
        j.wait_frames(3)
        front = selected_pose(j, stage)
        expect(front[3] > before[3] * 1.2, f"the handle dragged outwards did not grow the doll: {fmt(before)} -> {fmt(front)}")
        cb, cf = centre_of(before), centre_of(front)
        expect(abs(cf[0] - cb[0]) < 0.05 and abs(cf[1] - cb[1]) < 0.05,
               f"the handle moved the doll's middle: {fmt(before)} -> {fmt(front)}")
        turned = (front[2] - before[2] + 180.0) % 360.0 - 180.0
        expect(abs(turned) < 3.0, f"a drag straight out turned the doll by {turned:.1f} degrees")
        j.log(f"  front doll {fmt(front)}")

    with j.step("the back doll brought to the front and dragged"):
        back = tap_doll(j, stage, home, [front])
        close_pose(back, home, "the back doll selected")
        placements = stored_placements(j)
        expect(len(placements) == 2, f"{len(placements)} placements stored")
        expect([p["order_in_layer"] for p in placements] == [0, 1], f"layer orders {placements}")
        close_pose(pose_of(placements[1]), home, "the tapped doll is the front one in the save document")
        close_pose(pose_of(placements[0]), front, "the other doll is behind it in the save document")
        back = drag_doll(j, stage, back, 110, [front])
        moved = stage.to_world((stage.origin[0] + 110, stage.origin[1]))
        close_pose(back, (moved[0], 0.0, 0.0, 1.0), "dragged 110 points right")

    with j.step("the background and the effect changed"):
        old_look = j.screenshot("the stage before the change")
        open_panel_tab(j, "Background")
        bg = next((e for e in free_items(j, "Background") if e.label.split(",")[0].strip() == BACKGROUND), None)
        expect(bg, f"no free background {BACKGROUND!r}")
        j.tap(bg)
        bg_id = j.catalogue_item("Background", BACKGROUND)[1]
        j.wait_for(state=lambda d: j.user_data()["showroomState"]["equipSlots"]["50"]["item_id"] == bg_id)
        open_panel_tab(j, "Effect")
        effects = [e for e in free_items(j, "Effect") if e.label.split(",")[0].strip() != "None"]
        expect(effects, "no free effect")
        effect = effects[0].label.split(",")[0].strip()
        j.tap(effects[0])
        fx_id = j.catalogue_item("Effect", effect)[1]
        j.wait_for(state=lambda d: j.user_data()["showroomState"]["equipSlots"]["52"]["item_id"] == fx_id)
        j.log(f"  background {BACKGROUND} ({bg_id}), effect {effect} ({fx_id})")
        close_panel(j)

    with j.step("a picture taken and saved"):
        j.tap(name="CaptureButton", scene="Showroom")
        j.wait_for(screen="ShareScreenshot", top=True, timeout=60)
        j.tap(name="SaveButton", scene="ShareScreenshot")
        j.wait_for(screen="Popup", top=True)
        j.wait_for(text_contains="Picture has been saved to", scene="Popup")
        pictures = j.gallery_pictures("PhotoAlbum")
        expect(len(pictures) == 1, f"the album holds {len(pictures)} pictures")
        doc = j.probe()
        expect(png_size(pictures[0]) == (int(doc["window"]["w"]), int(doc["window"]["h"])),
               f"the picture is {png_size(pictures[0])}, the window {doc['window']}")
        j.tap(name="OkButton", scene="Popup")
        j.wait_for(screen="ShareScreenshot", top=True, state=lambda d: "Popup" not in d.get("screens", []))

    with j.step("home: the stage rebuilt"):
        j.tap(name="HomeButton", scene="ShareScreenshot")
        j.wait_for(screen="Showroom", top=True, state=lambda d: d.get("screens") == ["Showroom"])
        wait_dolls(j, 2)
        j.wait_frames(3)
        before_restart = j.user_data()["showroomState"]
        new_look = j.screenshot("the stage after the change")
        changed = pixel_difference(old_look, new_look, STAGE_AREA)
        j.log(f"  {changed:.1%} of the stage differs from before the change")
        expect(changed > 0.2, f"the new background shows on only {changed:.1%} of the stage")

    with j.step("restart: the same stage"):
        j.restart(args)
        j.wait_for(screen="Showroom", top=True)
        j.wait_for(path="SaveCard/PlaceButton", reachable=True, stable=True)
        shown = wait_dolls(j, 2)
        state = j.user_data()["showroomState"]
        expect(state == before_restart, f"the showroom changed over the restart:\n{before_restart}\n{state}")
        placements = state["charactersInScene"]
        # Placed back to front in the stored order: the probe lists the dolls in that order now.
        for e, p in zip(shown, placements):
            x, y = stage.to_world(e.center)
            expect(abs(x - p["position_x"]) < 0.05 and abs(y - p["position_y"]) < 0.05,
                   f"a doll stands at ({x:.3f}, {y:.3f}), its placement at ({p['position_x']:.3f}, {p['position_y']:.3f})")
        name = j.wait_for(kind="input", path="SaveCard/NameInput").value
        expect(name == NAME, f"the card's name is {name!r} after the restart")
        # The stage looks as it did before the restart (the effect's particles move: a little differs).
        j.wait_frames(3)
        same = pixel_difference(new_look, j.screenshot("the stage after the restart"), STAGE_AREA)
        j.log(f"  {same:.1%} of the stage differs from before the restart")
        expect(same < 0.05, f"the stage looks different after the restart: {same:.1%} of it differs")

    with j.step("restart: each doll's pose as placed"):
        # Tapping the back doll and then the front one leaves the order as it was, and shows each pose.
        behind, ahead = placements
        close_pose(tap_doll(j, stage, pose_of(behind), [pose_of(ahead)]), pose_of(behind), "the back doll after the restart")
        close_pose(tap_doll(j, stage, pose_of(ahead), [pose_of(behind)]), pose_of(ahead), "the front doll after the restart")
        close_pose(pose_of(behind), front, "the doll turned and scaled")
        close_pose(pose_of(ahead), back, "the doll brought to the front")

    with j.step("stored state read back"):
        j.quit()
        data = j.user_data()
        state = data["showroomState"]
        expect(state == before_restart, f"the showroom changed:\n{before_restart}\n{state}")
        expect(state["equipSlots"]["50"]["item_id"] == bg_id and state["equipSlots"]["52"]["item_id"] == fx_id,
               f"the stored background and effect: {state['equipSlots']}")
        expect(data["characterSaves"][str(doll_id)].get("displayName") == NAME, "the stored name changed")
        expect(all(p["characterDataId"] == doll_id for p in state["charactersInScene"]), "a placement of another doll")


if __name__ == "__main__":
    sys.exit(main("showroom", body))
