"""Locates the built pack for tests that read it (CTest passes PETSALON_ASSET_DIR)."""

import json
import os
import unittest

PACK = os.environ.get("PETSALON_ASSET_DIR", "")


def manifest():
    if not PACK or not os.path.exists(os.path.join(PACK, "manifest.json")):
        raise unittest.SkipTest("no built pack (set PETSALON_ASSET_DIR)")
    with open(os.path.join(PACK, "manifest.json"), encoding="utf-8") as f:
        return json.load(f)


def read(path):
    with open(os.path.join(PACK, path), "rb") as f:
        return f.read()
