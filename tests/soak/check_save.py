#!/usr/bin/env python3
"""Checks what a killed run of the game left in its private folder, against what earlier runs left.

    check_save.py [--complete] PRIVATE_DIR STATE_FILE

The preference file must be absent (only before anything was ever written) or a whole file of the store's
format; the save document under "USER_DATA" must read as a JSON object of the save format. Between runs the
stored state may only be the old one or a newer one: no key the store held disappears, the save document does
not vanish once written, the doll counter and the open counter never go back, and no file was ever set aside
as torn ("prefs.json.broken-*", which the store does at start when it finds one). STATE_FILE keeps what the
last good check saw (created on the first run). Exit status 0: the state is sound; 1: it is not (the reason
is printed); 2: bad arguments.

--complete: the run was not killed and ran the kill test's whole script (tests/data/soak/killtest_script.txt),
so each write the script is there to make must be on disk: the policy accepted, a doll dressed and saved in
the dress room (a slot other than the body wears an item), the picture counter counted, and a placed doll
whose dragged pose was saved (moved from where a new placement stands). A script that stops reaching one of
them fails here rather than making the kill test quietly weaker.
"""
import json
import os
import sys

INT_KEYS_NEVER_DECREASE = ("OPEN_COUNT",)


def fail(why):
    print(f"check_save: {why}", file=sys.stderr)
    sys.exit(1)


def read_prefs(path):
    """The parsed file, or None when it does not exist. Fails on anything torn."""
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        raw = f.read()
    if not raw:
        fail(f"{path} is empty")
    try:
        doc = json.loads(raw.decode("utf-8"))
    except (UnicodeDecodeError, json.JSONDecodeError) as e:
        fail(f"{path} does not parse ({len(raw)} bytes): {e}")
    if not isinstance(doc, dict) or doc.get("version") != 1:
        fail(f"{path} is not a version-1 preference file")
    for table in ("ints", "floats", "strings"):
        if not isinstance(doc.get(table, {}), dict):
            fail(f"{path}: '{table}' is not an object")
    return doc


def check_user_data(text):
    if not text:
        fail("the save document is empty")
    try:
        data = json.loads(text)
    except json.JSONDecodeError as e:
        fail(f"the save document does not parse: {e}")
    if not isinstance(data, dict):
        fail("the save document is not an object")
    for member, kind in (("characterSaves", dict), ("showroomState", dict), ("itemsOwned", dict),
                         ("collectionUnlockCount", dict), ("totalCharactersCreated", int)):
        if member in data and not isinstance(data[member], kind):
            fail(f"the save document's {member} is not a {kind.__name__}")
    dolls = data.get("characterSaves", {})
    total = data.get("totalCharactersCreated", 0)
    for key, doll in dolls.items():
        if not isinstance(doll, dict) or str(doll.get("id")) != key:
            fail(f"doll {key} is malformed")
        if doll["id"] > total:   # the counter is the next id to try: the newest doll holds it
            fail(f"doll {key} is beyond the creation counter {total}")
    for placed in data.get("showroomState", {}).get("charactersInScene", []):
        if str(placed.get("characterDataId")) not in dolls:
            fail(f"placed doll {placed.get('characterDataId')} is not a saved doll")
    return data


def check_complete(prefs):
    """Each write of the kill test's script happened (see --complete above)."""
    if prefs is None:
        fail("--complete: no preference file")
    ints = prefs.get("ints", {})
    if ints.get("HasAcceptedPolicy") != 1:
        fail("--complete: the policy was not accepted")
    if ints.get("CHARACTER_SAVE_DONE_COUNT", 0) < 1:
        fail("--complete: no picture was counted (the dress room's Save never reached the picture screen)")
    data = check_user_data(prefs.get("strings", {}).get("USER_DATA"))
    dressed = [key for key, doll in data.get("characterSaves", {}).items()
               if any(slot_key != "1" and slot.get("item_id", -1) > 0 and not str(slot.get("item_filename") or "").startswith("0")
                      for slot_key, slot in doll.get("equipSlots", {}).items())]
    if not dressed:
        fail("--complete: no saved doll wears anything but its body (the dress room's save did not happen)")
    moved = [p for p in data.get("showroomState", {}).get("charactersInScene", [])
             if p.get("position_x", 0.0) != 0.0 or p.get("position_y", 0.0) != 0.0]
    if not moved:
        fail("--complete: no placed doll has a dragged pose saved")


def main():
    args = sys.argv[1:]
    complete = bool(args) and args[0] == "--complete"
    if complete:
        args = args[1:]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    private, state_file = args[0], args[1]
    prev = {}
    if os.path.exists(state_file):
        with open(state_file) as f:
            prev = json.load(f)

    broken = sorted(n for n in os.listdir(private) if n.startswith("prefs.json.broken")) if os.path.isdir(private) else []
    if broken:
        fail(f"the store found a torn preference file at a start and kept it aside: {broken}")

    prefs = read_prefs(os.path.join(private, "prefs.json"))
    backup = read_prefs(os.path.join(private, "prefs.json.bak"))
    if complete:
        check_complete(prefs)
    if prefs is None:
        if prev.get("written"):
            fail("prefs.json vanished after it had been written")
        if backup is not None:
            fail("prefs.json is missing while its backup exists")
        return

    keys = {f"{t}/{k}" for t in ("ints", "floats", "strings") for k in prefs.get(t, {})}
    lost = set(prev.get("keys", [])) - keys
    if lost:
        fail(f"keys went missing: {sorted(lost)}")
    for k in INT_KEYS_NEVER_DECREASE:
        now, before = prefs["ints"].get(k, 0), prev.get("ints", {}).get(k, 0)
        if now < before:
            fail(f"{k} went back from {before} to {now}")

    text = prefs["strings"].get("USER_DATA")
    total = dolls = 0
    if text is None:
        if prev.get("userData"):
            fail("the save document vanished after it had been written")
    else:
        data = check_user_data(text)
        total = data.get("totalCharactersCreated", 0)
        dolls = len(data.get("characterSaves", {}))
        if total < prev.get("total", 0):
            fail(f"the doll counter went back from {prev['total']} to {total}")
    if backup is not None and "USER_DATA" in backup.get("strings", {}):
        check_user_data(backup["strings"]["USER_DATA"])

    state = {"written": True, "keys": sorted(keys), "ints": {k: prefs["ints"].get(k, 0) for k in INT_KEYS_NEVER_DECREASE},
             "userData": text is not None or bool(prev.get("userData")), "total": total, "dolls": dolls}
    tmp = state_file + ".tmp"
    with open(tmp, "w") as f:
        json.dump(state, f)
    os.replace(tmp, state_file)


if __name__ == "__main__":
    main()
