#!/usr/bin/env python3
"""Trying on from the collection shop: in a new doll's dress room a locked collection hair opens the shop on
its collection, whose TRY ON closes the shop; the doll wears the hair with a badge on the Hair Front tab,
and the save asks first. "SAVE WITHOUT" saves the doll as it was, and after a restart the save document
holds neither the hair as worn nor as owned (the steps of journey_try_on)."""
import os
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from journey_try_on import play  # noqa: E402
from poppet_e2e import main  # noqa: E402


def body(j):
    play(j, mark="locked", offer="CollectionShop")


if __name__ == "__main__":
    sys.exit(main("try_on_shop", body))
