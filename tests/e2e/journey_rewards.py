#!/usr/bin/env python3
"""Rewards from house ads: in the dress room, a reward item offered for a video; the video closed early
(asked, resumed, then closed for good) grants nothing; watched to the end it gives the item, which is then
worn. In the collection shop, a collection that asks two ads: one watched, a restart, the count read back
from the save document and shown by the shop, the second watched: the collection is received and its items
are owned. A last restart: the shop shows the collection as unlocked and the save document holds the items
and the count."""
import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from poppet_e2e import ITEM_CELL, dress_room_cell, E2EError, expect, main, reach_showroom, reward_item  # noqa: E402

# Short videos so that watching to the end takes seconds; the close button comes at once, so an early
# close is possible well inside the video. No interstitials: nothing full-screen but the rewarded videos.
VIDEO_SECONDS = 9
ADS_CONFIG = {"interstitial": {"outcome": "noFill"}, "rewardedInterstitial": {"outcome": "noFill"},
              "rewarded": {"latency": 0.3, "outcome": "fill"}, "videoLength": VIDEO_SECONDS, "closeDelay": 0.5}


def full_screen(doc):
    return (doc.get("ads") or {}).get("fullScreen") or {}


def two_ad_collection(j):
    """(id, name, item ids) of the first shop collection that asks exactly two ads."""
    rows = j.catalogue("SELECT id, display_name, included_items FROM CollectionData "
                        "WHERE reward_ad_require = 2 AND id >= 3 ORDER BY id")
    expect(rows, "no collection in the shop asks two ads")
    cid, name, items = rows[0]
    return cid, name, [int(x) for x in str(items).split(",") if x.strip()]


def open_dress_room(j):
    j.tap(name="NewCharacterButton")
    j.wait_for(screen="DressRoom", top=True)
    j.wait_for(name="SaveButton", scene="DressRoom", reachable=True, stable=True)


def open_tab(j, category):
    j.tap(kind="button", path="Content/InventoryTabButton", label=category, scene="DressRoom")
    j.wait_for(path=ITEM_CELL, scene="DressRoom", label_contains=", worn", stable=True)


def start_video(j, tap_spec):
    """Taps what asks for a rewarded video and waits for the video to play; returns the ads part."""
    j.tap(**tap_spec)
    doc = j.wait_for(timeout=30, state=lambda d: full_screen(d).get("kind") == "rewardedVideo")
    return full_screen(doc)


def tap_rect(j, r):
    j.tap((r["x"] + r["w"] / 2.0, r["y"] + r["h"] / 2.0))


def watch_to_end(j):
    """Waits until the playing video says the reward is earned, closes it, waits until it is gone."""
    doc = j.wait_for(timeout=VIDEO_SECONDS * 6 + 30,
                     state=lambda d: full_screen(d).get("state") == "earned" and full_screen(d).get("close"))
    expect(full_screen(doc).get("status") == "Reward earned", f"the earned video says {full_screen(doc).get('status')!r}")
    j.screenshot("reward earned")
    j.close_full_screen_ad()
    j.wait_for(state=lambda d: not d.get("shield") and not d.get("loading"))


def stored_counts(j, key):
    return j.user_data().get(key, {})


def open_shop_on(j, collection_name):
    j.tap(name="ShopButton", scene="DressRoom")
    j.wait_for(screen="CollectionShop", top=True)
    j.tap(kind="button", path="Content/CollectionShopItem", scene="CollectionShop",
          where=lambda e: (e.label or "").split(",")[0] == collection_name)
    j.wait_for(path="CollectionSetDisplay/Name", text=collection_name, scene="CollectionShop")
    j.wait_for(kind="button", path="Content/CollectionShopItem", scene="CollectionShop",
               where=lambda e: (e.label or "").split(",")[0] == collection_name and "selected" in e.label)


def body(j):
    args = j.ads_config(ADS_CONFIG)

    with j.step("the showroom"):
        reach_showroom(j, args)
        category, item, item_id = reward_item(j)
        cid, collection, collection_items = two_ad_collection(j)
        j.log(f"  reward item {item!r} ({item_id}) on {category!r}; collection {collection!r} ({cid}) "
              f"with {len(collection_items)} items")

    with j.step("the dress room: the reward item offered for a video"):
        open_dress_room(j)
        open_tab(j, category)
        offered = dress_room_cell(j, item)
        expect(offered.label == f"{item}, watch a video", f"the reward item's cell says {offered.label!r}")

    with j.step("the offer: watch a video"):
        j.tap(offered)
        j.wait_for(screen="BuyItemPopup", top=True)
        j.wait_for(text="Watch a video to get this item!", scene="BuyItemPopup")
        j.wait_for(name="YesButton", scene="BuyItemPopup", reachable=True, stable=True)

    with j.step("the video plays"):
        video = start_video(j, dict(name="YesButton", scene="BuyItemPopup"))
        expect(video.get("state") == "playing" and (video.get("status") or "").startswith("Reward in"),
               f"the video is not counting down: {video}")

    with j.step("closed early: the question, resumed"):
        doc = j.wait_for(state=lambda d: full_screen(d).get("close"))
        tap_rect(j, full_screen(doc)["close"])
        doc = j.wait_for(state=lambda d: full_screen(d).get("state") == "asking" and full_screen(d).get("resume"))
        j.screenshot("close the video question")
        tap_rect(j, full_screen(doc)["resume"])
        j.wait_for(state=lambda d: full_screen(d).get("state") == "playing")

    with j.step("closed early for good: nothing given"):
        doc = j.wait_for(state=lambda d: full_screen(d).get("state") == "playing" and full_screen(d).get("close"))
        tap_rect(j, full_screen(doc)["close"])
        doc = j.wait_for(state=lambda d: full_screen(d).get("state") == "asking" and full_screen(d).get("confirmClose"))
        tap_rect(j, full_screen(doc)["confirmClose"])
        j.wait_for(screen="DressRoom", top=True,
                   state=lambda d: not full_screen(d) and not d.get("shield") and not d.get("loading"))
        j.wait_frames(4)
        expect("BuyItemPopup" not in j.probe().get("screens", []), "a popup opened after the video was closed early")
        expect(dress_room_cell(j, item).label == f"{item}, watch a video", f"the cell says {dress_room_cell(j, item).label!r}")
        expect(str(item_id) not in stored_counts(j, "itemsOwned"), "the item is stored as owned after an early close")

    with j.step("watched to the end: the item received"):
        j.tap(dress_room_cell(j, item))
        j.wait_for(screen="BuyItemPopup", top=True)
        start_video(j, dict(name="YesButton", scene="BuyItemPopup", reachable=True))
        watch_to_end(j)
        j.wait_for(screen="BuyItemPopup", top=True)
        j.wait_for(text="You got a new item!", scene="BuyItemPopup")
        expect(str(item_id) in stored_counts(j, "itemsOwned"), "the received item is not stored as owned")

    with j.step("the received item worn"):
        j.tap(name="OkButton", scene="BuyItemPopup")
        j.wait_for(screen="DressRoom", top=True, state=lambda d: "BuyItemPopup" not in d.get("screens", []))
        owned = dress_room_cell(j, item)
        expect(owned.label == item, f"the received item's cell says {owned.label!r}")
        j.tap(owned)
        dress_room_cell(j, item, label=f"{item}, worn")

    with j.step("the shop: the collection asks two ads"):
        open_shop_on(j, collection)
        j.wait_for(name="AdUnlockButton", label="Watch 2 ads", scene="CollectionShop", reachable=True, stable=True)
        expect(not j.find(name="WearButton", scene="CollectionShop"), "the locked collection offers WEAR IT")

    with j.step("the first of its ads watched"):
        start_video(j, dict(name="AdUnlockButton", scene="CollectionShop"))
        watch_to_end(j)
        j.wait_for(name="AdUnlockButton", label="Watch 1 ads", scene="CollectionShop", reachable=True)
        expect(stored_counts(j, "collectionUnlockCount").get(str(cid)) == 1,
               f"the stored count is {stored_counts(j, 'collectionUnlockCount')}")
        expect(j.find(kind="button", path="Content/CollectionShopItem", label_contains=f"{collection}, locked"),
               "the collection's entry is no longer locked after one ad")

    with j.step("restart: the count read back"):
        j.restart(args)
        j.wait_for(screen="Showroom", top=True)
        j.wait_for(name="NewCharacterButton", reachable=True, stable=True)
        expect(stored_counts(j, "collectionUnlockCount").get(str(cid)) == 1, "the count did not survive the restart")
        expect(str(item_id) in stored_counts(j, "itemsOwned"), "the reward item did not survive the restart")
        open_dress_room(j)
        open_tab(j, category)
        expect(dress_room_cell(j, item).label == item, f"after the restart the reward item's cell says {dress_room_cell(j, item).label!r}")
        open_shop_on(j, collection)
        j.wait_for(name="AdUnlockButton", label="Watch 1 ads", scene="CollectionShop", reachable=True, stable=True)

    with j.step("the second ad watched: the collection received"):
        start_video(j, dict(name="AdUnlockButton", scene="CollectionShop"))
        watch_to_end(j)
        j.wait_for(screen="BuyCollectionPopup", top=True)
        j.wait_for(text="You've received a new collection!", scene="BuyCollectionPopup")
        owned = stored_counts(j, "itemsOwned")
        missing = [i for i in collection_items if str(i) not in owned]
        expect(not missing, f"items {missing} of the received collection are not stored as owned")
        expect(stored_counts(j, "collectionUnlockCount").get(str(cid)) == 2, "the count is not 2 after the second ad")

    with j.step("the collection unlocked in the shop"):
        j.tap(name="OkButton", scene="BuyCollectionPopup")
        j.wait_for(screen="CollectionShop", top=True, state=lambda d: "BuyCollectionPopup" not in d.get("screens", []))
        j.wait_for(name="WearButton", scene="CollectionShop", reachable=True, stable=True)
        expect(not j.find(name="AdUnlockButton", scene="CollectionShop"), "the unlocked collection still asks for ads")
        entry = j.find(kind="button", path="Content/CollectionShopItem",
                       where=lambda e: (e.label or "").split(",")[0] == collection)
        expect(entry and "locked" not in entry.label, f"the collection's entry says {entry and entry.label!r}")
        locked = [e.label for e in j.find_all(path="CollectionSetDisplay/InventoryItem", scene="CollectionShop")
                  if "locked" in (e.label or "")]
        expect(not locked, f"the collection's items still show locks: {locked}")

    with j.step("WEAR IT: back in the dress room"):
        j.tap(name="WearButton", scene="CollectionShop")
        j.wait_for(screen="DressRoom", top=True, state=lambda d: "CollectionShop" not in d.get("screens", []))
        j.wait_for(name="SaveButton", scene="DressRoom", reachable=True, stable=True)

    with j.step("restart: the collection still unlocked"):
        j.restart(args)
        j.wait_for(screen="Showroom", top=True)
        j.wait_for(name="NewCharacterButton", reachable=True, stable=True)
        open_dress_room(j)
        open_shop_on(j, collection)
        j.wait_for(name="WearButton", scene="CollectionShop", reachable=True, stable=True)
        expect(not j.find(name="AdUnlockButton", scene="CollectionShop"), "after the restart the collection asks for ads")

    with j.step("stored state read back"):
        j.quit()
        data = j.user_data()
        owned = data.get("itemsOwned", {})
        expect(str(item_id) in owned, "the reward item is not stored")
        missing = [i for i in collection_items if str(i) not in owned]
        expect(not missing, f"items {missing} of the collection are not stored")
        expect(data.get("collectionUnlockCount", {}).get(str(cid)) == 2,
               f"the stored count is {data.get('collectionUnlockCount')}")
        others = {k: v for k, v in data.get("collectionUnlockCount", {}).items() if k != str(cid) and v}
        expect(not others, f"ads counted for other collections: {others}")
        # Each entry to the dress room with a new doll stores that doll at once (three entries); the first
        # one wears the received item, written by the later writes of the save data.
        dolls = data.get("characterSaves", {})
        expect(len(dolls) == 3, f"{len(dolls)} dolls stored after three new dolls")
        cat_id = j.catalogue("SELECT category_id FROM CosmeticItemData WHERE id = ?", (item_id,))[0][0]
        slot = dolls.get("0", {}).get("equipSlots", {}).get(str(cat_id), {})
        expect(slot.get("item_id") == item_id, f"the first doll wears {slot.get('item_id')} in {category}, not {item_id}")


if __name__ == "__main__":
    sys.exit(main("rewards", body))
