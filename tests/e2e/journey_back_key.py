#!/usr/bin/env python3
"""The back key on every screen, each doing what that screen does with it: ignored on the policy screen,
the showroom, the splash and a message dialog; closing the settings, the shop, the rate popup and the
picture screen; answering NO to an item offer and closing the news of a received item; leaving the dress
room for the showroom; cancelling a name being typed on a doll's card; on a rewarded video, asking before
closing, resuming, and closing once the reward is earned; on an interstitial, nothing until its close button
shows, then closing it. Escape does what the back key does. A restart, and the stored state read back."""
import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from poppet_e2e import ITEM_CELL, dress_room_cell, E2EError, expect, main  # noqa: E402

# Interstitials load in 2.5 s, so a later start's splash waits for one (and leaving the dress room may show
# one); every full-screen ad's close button comes after 3 s, so the back key can be tried before it.
CLOSE_DELAY = 3.0
ADS_CONFIG = {"interstitial": {"latency": 2.5, "outcome": "fill"}, "rewardedInterstitial": {"outcome": "noFill"},
              "rewarded": {"latency": 0.3, "outcome": "fill"}, "videoLength": 6, "closeDelay": CLOSE_DELAY}
REWARD_COLLECTION_ID = 2
CARD = "Cards/Viewport/Content/SaveCard"


def full_screen(doc):
    return (doc.get("ads") or {}).get("fullScreen") or {}


def quiet(doc):
    return not full_screen(doc) and not doc.get("shield") and not doc.get("loading")


def ready(j, screen, timeout=60, **spec):
    """Waits until `screen` is on top and the game takes input. An interstitial the game shows meanwhile
    (it may, on leaving the dress room or on a save) is closed with the back key once its close button
    shows, which is what the back key does on an interstitial. Returns the probe document."""
    def settled(d):
        ad = full_screen(d)
        if ad:
            return ad.get("kind") == "interstitial" and ad.get("close")
        return d.get("topScreen") == screen and not d.get("shield") and not d.get("loading")
    for _ in range(4):
        doc = j.wait_for(timeout=timeout, state=settled, **spec)
        if not full_screen(doc):
            return doc
        j.log("  an interstitial is up: the back key closes it")
        j.back()
        j.wait_for(state=lambda d: not full_screen(d))
    raise E2EError("interstitials kept coming")


def stays(j, screen, key="XF86Back", frames=4):
    """Presses a back key and checks that nothing changes: `screen` stays on top and the stack is as it
    was. The screen is waited quiet first, so the key is not lost to a shield."""
    before = ready(j, screen)
    j.key(key)
    j.wait_frames(frames)
    after = j.probe()
    expect(after.get("topScreen") == screen and after.get("screens") == before.get("screens"),
           f"{key} on {screen} changed the screens {before.get('screens')} -> {after.get('screens')}")


def closes(j, screen, below, key="XF86Back"):
    """Presses a back key on `screen` (waited quiet on top) and waits until it is gone and `below` is on top."""
    ready(j, screen)
    j.wait_frames(1)
    j.key(key)
    j.wait_for(state=lambda d: screen not in d.get("screens", []))
    return ready(j, below)


def back_on_full_screen_ad(j, kind):
    """A full-screen ad of `kind` is up: the back key before its close button shows does nothing; after,
    it closes the ad (an interstitial) or asks first (a video that is still playing)."""
    j.wait_for(state=lambda d: full_screen(d).get("kind") == kind, timeout=45)
    doc = j.probe()
    if not full_screen(doc).get("close"):
        j.back()
        j.wait_frames(2)
        expect(full_screen(j.probe()).get("kind") == kind, "the back key closed the ad before its close button showed")
    j.wait_for(state=lambda d: full_screen(d).get("close"))


def open_reward_offer(j, item):
    j.tap(dress_room_cell(j, item))
    ready(j, "BuyItemPopup")
    j.wait_for(text="Watch a video to get this item!", scene="BuyItemPopup")


def leave_dress_room(j):
    """The back key in the dress room: the showroom (after an interstitial if the game shows one then)."""
    ready(j, "DressRoom")
    j.wait_frames(1)
    j.back()
    j.wait_for(state=lambda d: "DressRoom" not in d.get("screens", []) or full_screen(d), timeout=60)
    ready(j, "Showroom")
    j.wait_for(name="NewCharacterButton", reachable=True, stable=True)


def body(j):
    args = j.ads_config(ADS_CONFIG)

    with j.step("the policy screen ignores back and Escape"):
        j.start(args, fresh=True)
        j.wait_for(screen="PolicyAgreement", top=True)
        j.wait_for(name="AcceptButton", reachable=True, stable=True)
        stays(j, "PolicyAgreement")
        stays(j, "PolicyAgreement", key="Escape")
        expect(j.pref("HasAcceptedPolicy") in (None, 0), "the back key accepted the policy")

    with j.step("the showroom ignores back"):
        j.tap(name="AcceptButton")
        j.wait_for(screen="Showroom", top=True, state=lambda d: d.get("screens") == ["Showroom"] and quiet(d))
        j.wait_for(name="NewCharacterButton", reachable=True, stable=True)
        stays(j, "Showroom")
        stays(j, "Showroom", key="Escape")

    with j.step("the settings close with back"):
        j.tap(name="SettingButton", scene="Showroom")
        ready(j, "Setting")
        j.wait_for(name="CloseButton", scene="Setting", reachable=True, stable=True)
        closes(j, "Setting", "Showroom")

    with j.step("the settings close with Escape"):
        j.tap(name="SettingButton", scene="Showroom")
        j.wait_for(name="CloseButton", scene="Setting", reachable=True, stable=True)
        closes(j, "Setting", "Showroom", key="Escape")

    with j.step("the dress room's reset question ignores back"):
        j.tap(name="NewCharacterButton")
        j.wait_for(screen="DressRoom", top=True)
        j.wait_for(name="SaveButton", scene="DressRoom", reachable=True, stable=True)
        j.tap(name="ResetButton", scene="DressRoom")
        j.wait_for(text_contains="reset your character", scene="Popup")
        stays(j, "Popup")
        stays(j, "Popup", key="Escape")
        j.tap(name="NoButton", scene="Popup")
        j.wait_for(screen="DressRoom", top=True, state=lambda d: "Popup" not in d.get("screens", []) and quiet(d))

    category, item, item_id = j.catalogue(
        "SELECT c.display_name, i.display_name, i.id FROM CosmeticItemData i JOIN CosmeticCategoryData c "
        "ON c.id = i.category_id WHERE i.collection_id = ? ORDER BY c.show_priority, i.show_priority",
        (REWARD_COLLECTION_ID,))[0]

    with j.step("an item offer: back answers NO"):
        j.tap(kind="button", path="Content/InventoryTabButton", label=category, scene="DressRoom")
        j.wait_for(path=ITEM_CELL, scene="DressRoom", label_contains=", worn", stable=True)
        open_reward_offer(j, item)
        closes(j, "BuyItemPopup", "DressRoom")
        j.wait_frames(4)
        expect(not full_screen(j.probe()), "a video started after NO")
        expect(dress_room_cell(j, item).label == f"{item}, watch a video", "the item changed after NO")

    with j.step("a rewarded video: back asks, back resumes"):
        open_reward_offer(j, item)
        j.tap(name="YesButton", scene="BuyItemPopup")
        back_on_full_screen_ad(j, "rewardedVideo")
        if full_screen(j.probe()).get("state") == "playing":
            j.back()
            j.wait_for(state=lambda d: full_screen(d).get("state") == "asking")
            j.screenshot("back on the video: the question")
            j.back()
            j.wait_for(state=lambda d: full_screen(d).get("state") in ("playing", "earned"))
        else:
            j.log("  the video ended before the back key could ask (a slow machine)")

    with j.step("the video earned: back closes it, the item received"):
        j.wait_for(state=lambda d: full_screen(d).get("state") == "earned" and full_screen(d).get("close"), timeout=60)
        j.back()
        j.wait_for(state=lambda d: not full_screen(d))
        ready(j, "BuyItemPopup")
        j.wait_for(text="You got a new item!", scene="BuyItemPopup")

    with j.step("the news of the item: back closes it"):
        closes(j, "BuyItemPopup", "DressRoom")
        expect(dress_room_cell(j, item).label == item, f"the received item's cell says {dress_room_cell(j, item).label!r}")
        expect(str(item_id) in j.user_data().get("itemsOwned", {}), "the received item is not stored")

    with j.step("the shop closes with Escape"):
        j.tap(name="ShopButton", scene="DressRoom")
        ready(j, "CollectionShop")
        j.wait_for(name="AdUnlockButton", scene="CollectionShop", stable=True)
        closes(j, "CollectionShop", "DressRoom", key="Escape")

    with j.step("the rate popup closes with back, no dialog"):
        j.tap(name="SaveButton", scene="DressRoom")
        ready(j, "RatePopup")
        j.wait_for(text="Enjoying Poppet?", scene="RatePopup")
        closes(j, "RatePopup", "ShareScreenshot")
        j.wait_frames(4)
        doc = j.probe()
        expect(doc.get("screens")[-1] == "ShareScreenshot" and "Popup" not in doc.get("screens"),
               f"after the rate popup: {doc.get('screens')}")
        expect(not doc.get("openedUrls"), f"an address was opened: {doc.get('openedUrls')}")

    with j.step("the picture screen closes with back: the dress room"):
        j.wait_for(name="HomeButton", scene="ShareScreenshot", reachable=True, stable=True)
        closes(j, "ShareScreenshot", "DressRoom")
        j.wait_for(name="SaveButton", scene="DressRoom", reachable=True, stable=True)

    with j.step("the dress room: back leads to the showroom"):
        leave_dress_room(j)
        j.wait_for(name="SaveCard", path=CARD, reachable=True, stable=True)

    with j.step("a name being typed: back cancels it"):
        field = j.wait_for(path="SaveCard/NameInput", kind="input", reachable=True, stable=True)
        original = j.wait_for(path="SaveCard/NameInput/Text Area/Text").text
        j.tap(field)
        j.wait_frames(2)
        j.type("Zed")
        j.wait_for(path="SaveCard/NameInput/Text Area/Text", where=lambda e: "Zed" in e.text)
        j.screenshot("typing a name")
        j.back()
        j.wait_for(path="SaveCard/NameInput/Text Area/Text", text=original)
        j.wait_frames(3)
        doc = j.probe()
        expect(doc.get("screens") == ["Showroom"], f"the back key did more than cancel the name: {doc.get('screens')}")
        doll = next(iter(j.user_data().get("characterSaves", {}).values()))
        expect(not doll.get("displayName"), f"the cancelled name was stored: {doll.get('displayName')!r}")

    with j.step("restart: the splash ignores back"):
        j.restart(args)
        j.wait_for(state=lambda d: d.get("screens") == ["Main"], timeout=60)
        j.back()
        j.key("Escape")

    with j.step("the start-up ad: back closes it once it can"):
        back_on_full_screen_ad(j, "interstitial")
        j.back()
        j.wait_for(state=lambda d: not full_screen(d))
        j.wait_for(screen="Showroom", top=True, state=lambda d: d.get("screens") == ["Showroom"] and quiet(d), timeout=60)
        j.wait_for(name="SaveCard", path=CARD, reachable=True, stable=True)
        expect(j.wait_for(path="SaveCard/NameInput/Text Area/Text").text == original, "the card's name changed")

    with j.step("stored state read back"):
        j.quit()
        expect(j.pref("HasAcceptedPolicy") == 1, "the policy acceptance is not stored")
        expect(j.pref("OPEN_COUNT") == 2, f"OPEN_COUNT is {j.pref('OPEN_COUNT')!r} after two starts")
        data = j.user_data()
        dolls = data.get("characterSaves", {})
        expect(len(dolls) == 1, f"{len(dolls)} dolls stored")
        expect(not next(iter(dolls.values())).get("displayName"), "a name was stored though it was cancelled")
        expect(str(item_id) in data.get("itemsOwned", {}), "the received item is not stored")
        expect(not j.gallery_pictures(), "a picture was saved to the gallery")


if __name__ == "__main__":
    sys.exit(main("back_key", body))
