#!/usr/bin/env python3
"""Without ads: a first start with the network down (--offline): no banner, a reward item's video and a
collection's video both answered at once with the error dialog, nothing given; a doll dressed and saved,
the picture screen, back to the dress room and out to the showroom. A restart online with house ads that
never answer: the splash stops waiting for its ad, a rewarded video times out into the error dialog, the
dress room still dresses and leaves. A last restart offline: the doll's card, and the stored state as it
was made (the doll, no reward item, no ad counted)."""
import json
import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from poppet_e2e import ITEM_CELL, dress_room_cell, E2EError, expect, main, reach_showroom, reward_item  # noqa: E402

# The second start: the network is up but no ad load is ever answered. The game's own timeouts must answer.
ADS_NEVER = {"banner": {"outcome": "never"}, "interstitial": {"outcome": "never"},
             "rewarded": {"outcome": "never"}, "rewardedInterstitial": {"outcome": "never"}}
ERROR_PREFIX = "There was a problem displaying this ads."
NO_INTERNET = "No internet connection."
TIMEOUT = "Timeout"
SKIP_LABELS = (", worn", "locked", "watch a video")


def first_shop_collection(j):
    rows = j.catalogue("SELECT id, display_name, reward_ad_require FROM CollectionData WHERE id >= 3 "
                        "AND reward_ad_require > 0 ORDER BY id")
    expect(rows, "the shop sells no collection that asks ads")
    return rows[0]


def quiet(doc):
    """No full-screen ad, no shield, no loading overlay: the game takes input."""
    return not (doc.get("ads") or {}).get("fullScreen") and not doc.get("shield") and not doc.get("loading")


def open_tab(j, category):
    j.tap(kind="button", path="Content/InventoryTabButton", label=category, scene="DressRoom")
    j.wait_for(path=ITEM_CELL, scene="DressRoom", label_contains=", worn", stable=True)


def error_dialog(j, reason, timeout=45):
    """Waits for the ads error dialog naming `reason`, checks the game is quiet under it, taps OK."""
    j.wait_for(screen="Popup", top=True, timeout=timeout)
    message = j.wait_for(text_contains=ERROR_PREFIX, scene="Popup")
    expect(reason in message.text, f"the error dialog says {message.text!r}, not {reason!r}")
    j.wait_for(state=quiet)
    j.screenshot("the error dialog")
    j.tap(kind="button", scene="Popup")
    j.wait_for(state=lambda d: "Popup" not in d.get("screens", []) and quiet(d))


def ask_item_video(j, item):
    j.tap(dress_room_cell(j, item))
    j.wait_for(screen="BuyItemPopup", top=True)
    j.tap(name="YesButton", scene="BuyItemPopup")


def wear_free_item(j):
    items = j.find_all(path=ITEM_CELL, scene="DressRoom", kind="button", reachable=True)
    free = [e for e in items if e.label and e.label.split(",")[0] != "None" and not any(s in e.label for s in SKIP_LABELS)]
    expect(free, f"no free item on the page: {[e.label for e in items]}")
    name = free[0].label.split(",")[0]
    j.tap(free[0])
    j.wait_for(path=ITEM_CELL, scene="DressRoom", label=f"{name}, worn")
    return name


def showroom(j):
    j.wait_for(screen="Showroom", top=True, state=lambda d: d.get("screens") == ["Showroom"] and quiet(d), timeout=60)
    j.wait_for(name="NewCharacterButton", reachable=True, stable=True)


def body(j):
    never = os.path.join(j.work, "ads-never.json")
    with open(never, "w") as f:
        json.dump(ADS_NEVER, f)

    with j.step("offline first start: the showroom without a banner"):
        reach_showroom(j, ["--offline"])
        category, item, item_id = reward_item(j)
        cid, collection, required = first_shop_collection(j)
        j.wait_frames(4)
        expect(not j.ads().get("banners"), f"a banner shows while offline: {j.ads().get('banners')}")

    with j.step("offline: the reward item's video answers with the error dialog"):
        j.tap(name="NewCharacterButton")
        j.wait_for(screen="DressRoom", top=True)
        j.wait_for(name="SaveButton", scene="DressRoom", reachable=True, stable=True)
        open_tab(j, category)
        ask_item_video(j, item)
        error_dialog(j, NO_INTERNET)
        expect(dress_room_cell(j, item).label == f"{item}, watch a video", f"the reward item's cell says {dress_room_cell(j, item).label!r}")

    with j.step("offline: the collection's video answers with the error dialog"):
        j.tap(name="ShopButton", scene="DressRoom")
        j.wait_for(screen="CollectionShop", top=True)
        j.tap(kind="button", path="Content/CollectionShopItem", scene="CollectionShop",
              where=lambda e: (e.label or "").split(",")[0] == collection)
        j.wait_for(path="CollectionSetDisplay/Name", text=collection, scene="CollectionShop")
        j.tap(name="AdUnlockButton", scene="CollectionShop", label=f"Watch {required} ads")
        error_dialog(j, NO_INTERNET)
        j.wait_for(name="AdUnlockButton", scene="CollectionShop", label=f"Watch {required} ads", reachable=True)

    with j.step("offline: the shop closed, a free item worn"):
        j.tap(name="CloseButton", scene="CollectionShop")
        j.wait_for(screen="DressRoom", top=True, state=lambda d: "CollectionShop" not in d.get("screens", []))
        worn = wear_free_item(j)
        j.log(f"  wears {worn!r} on {category!r}")

    with j.step("offline: saved, the picture screen"):
        j.tap(name="SaveButton", scene="DressRoom")
        j.wait_for(screen="RatePopup", top=True)   # the first picture asks for a rating: closed unanswered
        j.tap(name="CloseButton", scene="RatePopup")
        j.wait_for(screen="ShareScreenshot", top=True, state=lambda d: "RatePopup" not in d.get("screens", []))
        j.wait_for(name="HomeButton", scene="ShareScreenshot", reachable=True, stable=True)

    with j.step("offline: back to the dress room and out to the showroom"):
        j.back()
        j.wait_for(screen="DressRoom", top=True, state=lambda d: "ShareScreenshot" not in d.get("screens", []))
        j.tap(name="BackButton", scene="DressRoom")
        showroom(j)
        j.wait_for(name="SaveCard", path="Cards/Viewport/Content/SaveCard", reachable=True, stable=True)
        expect(len(j.find_all(name="SaveCard", path="Cards/Viewport/Content/SaveCard")) == 1, "not one card")

    with j.step("online, ads never answer: the splash stops waiting"):
        j.restart(["--ads-config", never])
        showroom(j)
        expect(not j.ads().get("banners"), "a banner shows though none loaded")

    with j.step("ads never answer: the reward video times out into the error dialog"):
        j.tap(name="NewCharacterButton")
        j.wait_for(screen="DressRoom", top=True)
        j.wait_for(name="SaveButton", scene="DressRoom", reachable=True, stable=True)
        open_tab(j, category)
        ask_item_video(j, item)
        j.wait_for(state=lambda d: d.get("loading") or d.get("shield"), timeout=20)   # the wait is shown
        error_dialog(j, TIMEOUT, timeout=60)
        expect(dress_room_cell(j, item).label == f"{item}, watch a video", "the reward item was given after a timeout")

    with j.step("ads never answer: the dress room still dresses and leaves"):
        worn2 = wear_free_item(j)
        j.log(f"  the second doll wears {worn2!r}")
        j.tap(name="BackButton", scene="DressRoom")
        showroom(j)   # the leaving interstitial, if asked for, times out too

    with j.step("restart offline: the cards"):
        j.restart(["--offline"])
        showroom(j)
        j.wait_for(name="SaveCard", path="Cards/Viewport/Content/SaveCard", reachable=True, stable=True)
        cards = j.find_all(name="SaveCard", path="Cards/Viewport/Content/SaveCard")
        expect(len(cards) == 2, f"{len(cards)} cards: the saved doll and the second, stored when it was made")

    with j.step("stored state read back"):
        j.quit()
        expect(j.pref("HasAcceptedPolicy") == 1, "the policy acceptance is lost")
        expect(j.pref("OPEN_COUNT") == 3, f"OPEN_COUNT is {j.pref('OPEN_COUNT')!r} after three starts")
        data = j.user_data()
        expect(str(item_id) not in data.get("itemsOwned", {}), "the reward item is owned though no video played")
        counted = {k: v for k, v in data.get("collectionUnlockCount", {}).items() if v}
        expect(not counted, f"ads counted though none played: {counted}")
        dolls = data.get("characterSaves", {})
        expect(len(dolls) == 2, f"{len(dolls)} dolls stored")
        cat_id = j.catalogue("SELECT id FROM CosmeticCategoryData WHERE display_name = ?", (category,))[0][0]
        first = dolls.get("0", {}).get("equipSlots", {}).get(str(cat_id), {})
        worn_id = j.catalogue("SELECT id FROM CosmeticItemData WHERE category_id = ? AND display_name = ?",
                            (cat_id, worn))[0][0]
        expect(first.get("item_id") == worn_id, f"the saved doll wears {first.get('item_id')}, not {worn} ({worn_id})")


if __name__ == "__main__":
    sys.exit(main("offline", body))
