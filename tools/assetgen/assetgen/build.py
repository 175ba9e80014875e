"""Builds the whole pack in memory and checks that its cross references hold."""

from . import components
from .pack import Pack, PackError


def build_pack():
    pack = Pack()
    for module in components.modules():
        module.build(pack)
    validate(pack)
    return pack


def validate(pack):
    """Every file a layout or skeleton names is in the pack; raises PackError otherwise."""
    problems = []
    for path, rec in pack.layouts.items():
        for n in rec["nodes"]:
            for f in n.get("files", []):
                if not pack.has(f):
                    problems.append("%s: node %s names missing %s" % (path, n["name"], f))
                if n["kind"] == "TQSpineObjectData" and f.endswith(".json"):
                    atlas = f.replace(".json", ".atlas", 1)
                    if not pack.has(atlas):
                        problems.append("%s: node %s has no atlas %s" % (path, n["name"], atlas))
    for path, rec in pack.atlases.items():
        folder = path.rsplit("/", 1)[0] + "/" if "/" in path else ""
        for page in rec["pages"]:
            if not pack.has(folder + page["name"]):
                problems.append("%s: page %s missing" % (path, page["name"]))
    if problems:
        raise PackError("pack is inconsistent:\n  " + "\n  ".join(problems))
