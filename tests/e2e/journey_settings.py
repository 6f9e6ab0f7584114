#!/usr/bin/env python3
"""Settings: music and sounds switched off from the showroom's settings button, a restart, and both still
off (the stored volumes and the switches and sliders the settings screen shows); switched on again, the
music's slider dragged to about half, a restart, and both on with the music at that volume. A switch sets
its volume to 0 or 1 without moving the slider under it, so the sliders are read when the screen opens.
Last, the keyboard alone: Tab to the sounds switch (its ring showing), Space off and on, Tab on to DONE
and Return closes the screen."""
import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from poppet_e2e import expect, main, reach_showroom  # noqa: E402

# No full-screen ads in this journey: the interstitials never fill (the start-up one included).
ADS_CONFIG = {"interstitial": {"outcome": "noFill"}, "rewardedInterstitial": {"outcome": "noFill"}}
ROWS = {"Music": "BGM_VOLUME", "Effects": "SFX_VOLUME"}   # the settings row and its stored volume
HALF = 0.5   # where along the music slider its handle is dropped


def control(j, row, kind):
    return j.wait_for(name=f"{row}{'Toggle' if kind == 'toggle' else 'Slider'}", kind=kind, scene="Setting")


def open_settings(j):
    j.tap(name="SettingButton", scene="Showroom")
    j.wait_for(screen="Setting", top=True)
    j.wait_for(name="DoneButton", scene="Setting", reachable=True, stable=True)


def close_settings(j):
    j.tap(name="DoneButton", scene="Setting")
    j.wait_for(screen="Showroom", top=True, state=lambda d: "Setting" not in d.get("screens", []))
    j.wait_for(name="SettingButton", scene="Showroom", reachable=True, stable=True)


def shown(j):
    """{row: (switch on, slider value)} as the settings screen shows them."""
    return {row: (control(j, row, "toggle").value, control(j, row, "slider").value) for row in ROWS}


def stored(j):
    return {row: j.pref(key) for row, key in ROWS.items()}


def switch(j, row, on):
    toggle = j.wait_for(name=f"{row}Toggle", kind="toggle", scene="Setting", reachable=True, stable=True)
    expect(toggle.value != on, f"{row} is already {'on' if on else 'off'}")
    j.tap(toggle)
    j.wait_for(name=f"{row}Toggle", kind="toggle", scene="Setting", where=lambda e: e.value == on)


def expect_shown(j, music, effects, when, sliders=True):
    """The switches are on exactly for a volume above 0; the sliders show the volumes (sliders=False: not
    looked at - a switch sets the volume without moving its slider)."""
    want = {"Music": music, "Effects": effects}
    now = shown(j)
    for row, volume in want.items():
        got_on, got_volume = now[row]
        expect(got_on == (volume > 0), f"{when}: the {row} switch is {'on' if got_on else 'off'}")
        if sliders:
            expect(abs(got_volume - volume) < 0.03, f"{when}: the {row} slider is at {got_volume}, not {volume}")


def tab_to(j, name):
    """Presses Tab until the keyboard's focus, shown as a ring, is on the settings control `name`."""
    for _ in range(12):
        before = (j.probe().get("keyboardFocus") or {}).get("path")
        j.key("Tab")
        focus = j.wait_for(state=lambda d: (d.get("keyboardFocus") or {}).get("path") not in (None, before))["keyboardFocus"]
        if focus["path"].endswith(f"/{name}"):
            expect(focus["visible"], f"the focus on {name} shows no ring")
            return
    expect(False, f"Tab never reached {name}")


def expect_stored(j, music, effects, when):
    got = stored(j)
    expect(got["Music"] is not None and abs(got["Music"] - music) < 0.03, f"{when}: stored music volume {got['Music']!r}")
    expect(got["Effects"] is not None and abs(got["Effects"] - effects) < 0.03,
           f"{when}: stored effects volume {got['Effects']!r}")


def body(j):
    args = j.ads_config(ADS_CONFIG)

    with j.step("the showroom"):
        reach_showroom(j, args)
        j.wait_for(name="SettingButton", scene="Showroom", reachable=True, stable=True)

    with j.step("settings: music and sounds on"):
        open_settings(j)
        expect_shown(j, 1.0, 1.0, "first start")

    with j.step("music and sounds switched off"):
        switch(j, "Music", False)
        switch(j, "Effects", False)
        j.wait_frames(2)
        expect_shown(j, 0.0, 0.0, "switched off", sliders=False)

    with j.step("closed: the showroom"):
        close_settings(j)

    with j.step("restart: music and sounds still off"):
        j.restart(args)
        j.wait_for(screen="Showroom", top=True)
        j.wait_for(name="SettingButton", scene="Showroom", reachable=True, stable=True)
        expect_stored(j, 0.0, 0.0, "after the restart")
        open_settings(j)
        expect_shown(j, 0.0, 0.0, "after the restart")

    with j.step("music and sounds switched on"):
        switch(j, "Music", True)
        switch(j, "Effects", True)
        j.wait_frames(2)
        expect_shown(j, 1.0, 1.0, "switched on", sliders=False)

    with j.step("the music slider at half"):
        slider = j.wait_for(name="MusicSlider", kind="slider", scene="Setting", reachable=True, stable=True)
        handle = j.wait_for(path="MusicSlider/HandleSlideArea/Handle", scene="Setting")
        left, width = slider.rect["x"], slider.rect["w"]
        j.drag(handle.center, (left + width * HALF, slider.center[1]), duration=0.6, steps=10)
        j.wait_for(name="MusicSlider", kind="slider", scene="Setting", where=lambda e: abs(e.value - HALF) < 0.08)
        j.wait_frames(2)
        half = j.find(name="MusicSlider", kind="slider", scene="Setting").value
        expect(control(j, "Music", "toggle").value, "the music switch went off with the slider at half")
        j.log(f"  music volume {half:.3f}")

    with j.step("restart: music at half and sounds on"):
        close_settings(j)   # the screen stores the volumes as it closes
        j.restart(args)
        j.wait_for(screen="Showroom", top=True)
        j.wait_for(name="SettingButton", scene="Showroom", reachable=True, stable=True)
        expect_stored(j, half, 1.0, "after the second restart")
        open_settings(j)
        expect_shown(j, half, 1.0, "after the second restart")

    with j.step("the keyboard alone: the sounds switched off and on, DONE by Return"):
        tab_to(j, "EffectsToggle")
        j.key("space")
        j.wait_for(name="EffectsToggle", kind="toggle", scene="Setting", where=lambda e: not e.value)
        j.key("space")
        j.wait_for(name="EffectsToggle", kind="toggle", scene="Setting", where=lambda e: e.value)
        tab_to(j, "DoneButton")
        j.key("Return")
        j.wait_for(screen="Showroom", top=True, state=lambda d: "Setting" not in d.get("screens", []))

    with j.step("stored state read back"):
        j.quit()
        expect_stored(j, half, 1.0, "at the end")


if __name__ == "__main__":
    sys.exit(main("settings", body))
