#!/usr/bin/env python3
"""Writes DIR/private/prefs.json: a player who accepted the policy, with three named dolls placed on the
showroom stage over the default background and the Sparkles effect, for three_dolls.script.
Usage: make_three_dolls_data.py DIR [content/catalogue/items.csv]"""
import json, os, sys

out = sys.argv[1]
items = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), '../../../../../content/catalogue/items.csv')

def slot(cat, item):
    return {"id": cat, "item_id": item, "item_filename": None, "color_hue": 0.0, "color_sat": 0.0, "color_val": 0.0}

rows = [l.split(',') for l in open(items).read().splitlines()[1:] if l and not l.startswith('#')]
by_category = {}
for r in rows:
    if not r[1].startswith('0'):
        by_category.setdefault(int(r[2]), []).append(int(r[0]))
names = ["Rosie", "Mila", "Juno"]
saves = {}
for k, name in enumerate(names):
    equip = {}
    for cat in [1, 2, 3, 4, 10, 11, 20, 21, 30, 31, 7]:
        ids = [i for i in by_category.get(cat, []) if i != 207]   # never the test body
        if ids:
            equip[str(cat)] = slot(cat, ids[(k * 2 + 1) % len(ids)])
    saves[str(k)] = {"id": k, "displayName": name, "equipSlots": equip}
scene = [{"characterDataId": i, "position_x": -1.9 + 1.9 * i, "position_y": 0.5 + 0.25 * (i % 2), "scale": 0.42,
          "rotation": 0.0, "order_in_layer": i} for i in range(3)]
state = {"charactersInScene": scene, "equipSlots": {"50": slot(50, 217), "52": slot(52, 264)}}
user = {"version": "2", "characterSaves": saves, "totalCharactersCreated": 3, "showroomState": state,
        "itemsOwned": {}, "collectionUnlockCount": {}}
prefs = {"floats": {}, "ints": {"HasAcceptedPolicy": 1}, "strings": {"USER_DATA": json.dumps(user)}, "version": 1}
os.makedirs(os.path.join(out, 'private'), exist_ok=True)
with open(os.path.join(out, 'private', 'prefs.json'), 'w') as f:
    json.dump(prefs, f, indent='\t')
