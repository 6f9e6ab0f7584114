#!/usr/bin/env python3
"""A stage picture with an item the player has not unlocked. One player unlocks a reward hair with a video,
dresses a doll in it, places the doll on the stage and saves a picture of the stage to the album. Another
player (a first start on a fresh data folder) opens that picture with --open: the doll is made and stands
on the stage without the hair, and the message says it waits to be tried on. Opened in the dress room, the
doll wears the hair with the try-on badge, and the save asks first; saved without it, and after a restart
the save document holds the hair neither as worn nor as owned."""
import os
import shutil
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from poppet_e2e import dress_room_cell, expect, home_from_first_picture, ITEM_CELL, main, reach_showroom, reward_item, saved_after_restart  # noqa: E402

# Short videos, no interstitials: nothing full-screen but the one rewarded video.
ADS_CONFIG = {"interstitial": {"outcome": "noFill"}, "rewardedInterstitial": {"outcome": "noFill"},
              "rewarded": {"latency": 0.3, "outcome": "fill"}, "videoLength": 3, "closeDelay": 0.5}
MADE_TEXT = "Made a doll from the picture. 1 item you have not unlocked yet waits to be tried on in the dress room."


def full_screen(doc):
    return (doc.get("ads") or {}).get("fullScreen") or {}


def hair_slot(doll, item_id):
    """The saved doll's slot that holds `item_id`, or None."""
    return next((k for k, s in doll["equipSlots"].items() if s.get("item_id") == item_id), None)


def body(j):
    args = j.ads_config(ADS_CONFIG)

    with j.step("player one: a reward hair unlocked with a video"):
        reach_showroom(j, args)
        category, item, item_id = reward_item(j)
        j.tap(name="NewCharacterButton")
        j.wait_for(screen="DressRoom", top=True)
        j.tap(kind="button", path="Content/InventoryTabButton", label=category, scene="DressRoom")
        j.wait_for(path=ITEM_CELL, scene="DressRoom", reachable=True, stable=True)
        j.tap(dress_room_cell(j, item, label=f"{item}, watch a video"))
        j.wait_for(screen="BuyItemPopup", top=True)
        j.tap(name="YesButton", scene="BuyItemPopup", reachable=True)
        j.wait_for(timeout=60, state=lambda d: full_screen(d).get("state") == "earned" and full_screen(d).get("close"))
        j.close_full_screen_ad()
        j.wait_for(text="You got a new item!", scene="BuyItemPopup")
        j.tap(name="OkButton", scene="BuyItemPopup")
        j.wait_for(screen="DressRoom", top=True, state=lambda d: "BuyItemPopup" not in d.get("screens", []))

    with j.step("worn, saved and placed on the stage"):
        j.tap(dress_room_cell(j, item, label=item))
        dress_room_cell(j, item, label=f"{item}, worn")
        j.tap(name="SaveButton", scene="DressRoom")
        home_from_first_picture(j)
        j.tap(name="PlaceButton", path="SaveCard/PlaceButton")
        doll = j.wait_for(world=True, name="PlacedCharacter", on_screen=False, stable=True)
        j.tap(doll.center)   # selected and let go: the stage is written
        j.wait_for(state=lambda d: len(j.user_data().get("showroomState", {}).get("charactersInScene", [])) == 1)

    with j.step("the stage pictured and saved to the album"):
        j.tap(name="CaptureButton", scene="Showroom")
        j.wait_for(screen="ShareScreenshot", top=True)
        j.tap(name="SaveButton", scene="ShareScreenshot")
        j.wait_for(text_contains="Picture has been saved to", scene="Popup")
        j.tap(kind="button", scene="Popup")
        j.wait_for(screen="ShareScreenshot", top=True, state=lambda d: "Popup" not in d.get("screens", []))
        pictures = j.gallery_pictures("PhotoAlbum")
        expect(len(pictures) == 1, f"the album holds {len(pictures)} pictures")
        received = os.path.join(j.work, "stage-from-a-friend.png")
        shutil.copyfile(pictures[0], received)

    with j.step("player two: the picture opened on a first start"):
        j.quit()
        reach_showroom(j, args)   # a fresh data folder: nothing unlocked
        j.restart(args + ["--open", received])
        j.wait_for(text=MADE_TEXT, scene="Popup")
        j.tap(kind="button", scene="Popup")
        j.wait_for(screen="Showroom", top=True, state=lambda d: d.get("screens") == ["Showroom"])
        j.wait_for(world=True, name="PlacedCharacter", on_screen=False)
        data = j.user_data()
        dolls = data.get("characterSaves", {})
        expect(len(dolls) == 1, f"{len(dolls)} dolls made")
        expect(hair_slot(next(iter(dolls.values())), item_id) is None, f"the made doll is saved wearing {item}")
        expect(str(item_id) not in data.get("itemsOwned", {}), f"{item} is owned by a player who never unlocked it")

    with j.step("its doll opened: the hair tried on, with the badge"):
        j.tap(path="SaveCard/EditButton")
        j.wait_for(screen="DressRoom", top=True)
        j.wait_for(name="TryOnBadge", scene="DressRoom")
        j.tap(kind="button", path="Content/InventoryTabButton", label=category, scene="DressRoom")
        j.wait_for(path=ITEM_CELL, scene="DressRoom", reachable=True, stable=True)
        dress_room_cell(j, item, label=f"{item}, watch a video, worn")

    with j.step("the save asks first; saved without it"):
        j.tap(name="SaveButton", scene="DressRoom")
        j.wait_for(text_contains="trying on items that are not unlocked yet", scene="Popup")
        j.tap(text="SAVE WITHOUT", scene="Popup")
        home_from_first_picture(j)

    with j.step("restart: neither worn nor owned"):
        data = saved_after_restart(j, args)
        dolls = data.get("characterSaves", {})
        expect(len(dolls) == 1, f"{len(dolls)} dolls saved")
        expect(hair_slot(next(iter(dolls.values())), item_id) is None, f"the tried-on {item} was stored as worn")
        expect(str(item_id) not in data.get("itemsOwned", {}), f"the tried-on {item} was stored as owned")
        stage = data.get("showroomState", {}).get("charactersInScene", [])
        expect(len(stage) == 1 and str(stage[0]["characterDataId"]) in dolls, f"the stage holds {stage}")


if __name__ == "__main__":
    sys.exit(main("picture_try_on", body))
