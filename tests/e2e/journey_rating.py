#!/usr/bin/env python3
"""The rating prompt: the first picture taken (the showroom's camera button) asks for a rating on top of the
picture screen; RATE without a star asks for one; five stars and RATE record the store page (the game runs
with --no-open-urls: the address is kept in the probe's openedUrls, nothing is launched), store
"HasReviewed" and thank the player. Home, a restart, and two more pictures: no prompt either time (the
second of them is a showing that would have asked a player who never rated)."""
import json
import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from poppet_e2e import expect, main, reach_showroom  # noqa: E402

# No full-screen ads in this journey: the interstitials never fill (the start-up one included).
ADS_CONFIG = {"interstitial": {"outcome": "noFill"}, "rewardedInterstitial": {"outcome": "noFill"}}
TITLE = "Enjoying Poppet?"
NO_STAR_MESSAGE = "Please tap on a star to rate this game."
THANKS = "Thanks for your feedback!"
STORE_PAGE_MARK = "details?id="   # both store addresses (the store app's and the web page) carry it


def rating(j):
    return j.wait_for(kind="slider", path="Panel/Stars", scene="RatePopup").value


def take_picture(j):
    """The showroom's camera button; returns once the picture screen is the top screen and still, or the
    rating prompt came over it."""
    j.tap(name="CaptureButton", scene="Showroom")
    j.wait_for(state=lambda d: d.get("topScreen") in ("ShareScreenshot", "RatePopup")
               and "ShareScreenshot" in d.get("screens", []), timeout=60)


def home(j):
    j.tap(name="HomeButton", scene="ShareScreenshot")
    j.wait_for(screen="Showroom", top=True, state=lambda d: d.get("screens") == ["Showroom"])
    j.wait_for(name="CaptureButton", scene="Showroom", reachable=True, stable=True)


def picture_without_prompt(j, which):
    take_picture(j)
    j.wait_for(name="HomeButton", scene="ShareScreenshot", reachable=True, stable=True)
    # The prompt is added as the picture screen shows: a few more probe files prove it did not come.
    j.wait_frames(4)
    expect("RatePopup" not in j.screens_seen, f"the {which} picture asked for a rating again")
    expect(j.probe().get("topScreen") == "ShareScreenshot", f"the {which} picture is not the top screen")


def body(j):
    args = j.ads_config(ADS_CONFIG)

    with j.step("the showroom"):
        reach_showroom(j, args)
        j.wait_for(name="CaptureButton", scene="Showroom", reachable=True, stable=True)

    with j.step("the first picture: the rating prompt"):
        take_picture(j)
        j.wait_for(screen="RatePopup", top=True)
        j.wait_for(text=TITLE, scene="RatePopup")
        j.wait_for(name="RateButton", scene="RatePopup", reachable=True, stable=True)
        expect("ShareScreenshot" in j.probe()["screens"], "the prompt is not over the picture screen")
        expect(rating(j) == 0, f"the prompt opens with {rating(j)} stars")
        expect(not j.find_all(name="Lit", scene="RatePopup"), "stars are lit before a rating")

    with j.step("RATE with no star: asked to tap one"):
        j.tap(name="RateButton", scene="RatePopup")
        j.wait_for(screen="Popup", top=True)
        j.wait_for(text=NO_STAR_MESSAGE, scene="Popup")
        expect(j.pref("HasReviewed") in (None, 0), "HasReviewed is stored before a rating")
        expect(not j.probe().get("openedUrls"), f"an address was opened: {j.probe().get('openedUrls')}")
        j.tap(name="OkButton", scene="Popup")
        j.wait_for(screen="RatePopup", top=True, state=lambda d: "Popup" not in d.get("screens", []))

    with j.step("five stars lit"):
        j.tap(name="Star5", scene="RatePopup")
        j.wait_for(kind="slider", path="Panel/Stars", scene="RatePopup", where=lambda e: e.value == 5)
        lit = j.find_all(name="Lit", scene="RatePopup")
        expect(len(lit) == 5, f"{len(lit)} stars are lit after tapping the fifth")

    with j.step("rated: the store page recorded and thanks"):
        j.tap(name="RateButton", scene="RatePopup")
        j.wait_for(screen="Popup", top=True, state=lambda d: "RatePopup" not in d.get("screens", []))
        j.wait_for(text=THANKS, scene="Popup")
        urls = j.wait_for(state=lambda d: d.get("openedUrls"))["openedUrls"]
        expect(len(urls) == 1 and STORE_PAGE_MARK in urls[0], f"the addresses opened: {urls}")
        j.log(f"  opened {urls[0]}")
        # Stored at once, not at the quit: a crash now must not ask again.
        expect(j.pref("HasReviewed") == 1, f"HasReviewed is {j.pref('HasReviewed')!r} after rating")
        j.wait_for(name="OkButton", scene="Popup", reachable=True, stable=True)

    with j.step("home: the showroom"):
        j.tap(name="OkButton", scene="Popup")
        j.wait_for(screen="ShareScreenshot", top=True, state=lambda d: "Popup" not in d.get("screens", []))
        home(j)
        expect(j.probe()["openedUrls"] == urls, f"more addresses opened: {j.probe()['openedUrls']}")

    with j.step("restart: a picture without the prompt"):
        j.restart(args)
        j.wait_for(screen="Showroom", top=True)
        j.wait_for(name="CaptureButton", scene="Showroom", reachable=True, stable=True)
        picture_without_prompt(j, "second")

    with j.step("another picture without the prompt"):
        home(j)
        picture_without_prompt(j, "third")
        expect(not j.probe().get("openedUrls"), f"an address was opened: {j.probe().get('openedUrls')}")

    with j.step("stored state read back"):
        home(j)
        j.quit()
        expect(j.pref("HasReviewed") == 1, f"HasReviewed is {j.pref('HasReviewed')!r}")
        expect(j.pref("CHARACTER_SAVE_DONE_COUNT") == 3,
               f"the picture screen is counted {j.pref('CHARACTER_SAVE_DONE_COUNT')!r} times, not 3")
        rated = [e for e in j.analytics_events() if "Rate_Rated" in json.dumps(e)]
        expect(len(rated) == 1 and "Rate_Rated_5" in json.dumps(rated[0]), f"rating events: {rated}")


if __name__ == "__main__":
    sys.exit(main("rating", body))
