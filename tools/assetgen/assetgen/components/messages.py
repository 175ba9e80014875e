"""The four message files (see assetgen.messages)."""

from .. import messages


def build(pack):
    messages.build(pack)
