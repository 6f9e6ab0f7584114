#!/usr/bin/env python3
"""First start: the splash and its loading bar, the policy screen accepted once, the showroom; then a restart
(the start-up ad closed) that goes straight to the showroom, and the acceptance read back from the
preference file."""
import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from poppet_e2e import E2EError, expect, main  # noqa: E402

# The start-up interstitial of a later start loads in 3 s, so the splash (which waits for it) stays up long
# enough to be seen; the close button shows after 1 s.
ADS_CONFIG = {"interstitial": {"latency": 3.0, "outcome": "fill"}, "closeDelay": 1}


def splash_shows_bar(doc):
    return doc.get("screens") == ["Main"]


def body(j):
    ads_args = j.ads_config(ADS_CONFIG)

    with j.step("splash with its loading bar"):
        j.start(ads_args, fresh=True)
        # The first start does not wait for an ad, so the splash may be gone before a shot can be proven.
        j.capture_while("first splash", timeout=3, required=False, name="LoadingBar", kind="slider",
                        state=splash_shows_bar)

    with j.step("the policy screen"):
        j.wait_for(screen="PolicyAgreement", top=True)
        accept = j.wait_for(text="I AGREE", stable=True)
        expect(j.find(name="AcceptButton", reachable=True), "the accept button cannot be tapped")
        expect(j.find(text="Your privacy"), "the policy screen has no title")
        expect(j.pref("HasAcceptedPolicy") in (None, 0), "the policy is stored as accepted before it was")

    with j.step("accept the policy: the showroom"):
        j.tap(accept)
        j.wait_for(screen="Showroom", top=True, state=lambda d: "PolicyAgreement" not in d.get("screens", []))
        j.wait_for(name="NewCharacterButton", reachable=True, stable=True)
        expect(j.pref("HasAcceptedPolicy") == 1, f"HasAcceptedPolicy is {j.pref('HasAcceptedPolicy')!r} after accepting")

    with j.step("restart: the splash waits for the start-up ad"):
        j.restart(ads_args)
        bar = j.capture_while("splash loading bar", name="LoadingBar", kind="slider", state=splash_shows_bar)
        expect(bar, "no picture of the splash")

    with j.step("restart: the start-up ad is closed"):
        j.close_full_screen_ad(timeout=60)

    with j.step("restart: straight to the showroom"):
        j.wait_for(screen="Showroom", top=True)
        j.wait_for(name="NewCharacterButton", reachable=True, stable=True)
        j.wait_frames(3)
        expect("PolicyAgreement" not in j.screens_seen, f"the policy screen came again: {sorted(j.screens_seen)}")

    with j.step("stored state read back"):
        j.quit()
        expect(j.pref("HasAcceptedPolicy") == 1, "HasAcceptedPolicy is not stored as 1")
        expect(j.pref("OPEN_COUNT") == 2, f"OPEN_COUNT is {j.pref('OPEN_COUNT')!r} after two starts")
        expect(j.user_data().get("characterSaves") == {}, "a doll was saved though none was made")


if __name__ == "__main__":
    sys.exit(main("first_start", body))
