"""Every file of the sound table (see assetgen.sounds)."""

from .. import sounds


def build(pack):
    sounds.build(pack)
