"""Skeleton JSON (the 3.x object-form subset our runtime reads), its atlas text and page PNG.

A Skeleton is built from bones, region attachments (each a cairo surface) and animations; every
animation has a key at its last time so its duration is exactly what it was made with. The atlas
lies beside the JSON under the same stem (".json" -> ".atlas", ".png"): its first line is empty,
the page size equals the PNG, and every region is unrotated with orig = size and offset 0, 0.
"""

import cairo

from . import art

PAD = 2


class SkeletonError(Exception):
    pass


class Skeleton:
    def __init__(self, path):
        if not path.endswith(".json"):
            raise SkeletonError("%s: skeleton files end in .json" % path)
        self.path = path
        self.bones = [{"name": "root"}]
        self.slots = []
        self.skins = {"default": {}}
        self.regions = {}          # region name -> surface
        self.animations = {}
        self.events = {}

    def bone(self, name, parent="root", x=0, y=0, rotation=0):
        b = {"name": name, "parent": parent}
        if x:
            b["x"] = x
        if y:
            b["y"] = y
        if rotation:
            b["rotation"] = rotation
        self.bones.append(b)
        return self

    def slot(self, name, bone, attachment=None, color=None):
        """color: the setup pose's "rrggbbaa" (white opaque when None)."""
        s = {"name": name, "bone": bone}
        if color:
            s["color"] = color
        if attachment:
            s["attachment"] = attachment
        self.slots.append(s)
        return self

    def region(self, slot, name, surface, x=0, y=0, skin="default", region=None):
        """A region attachment of key name in slot for skin; region is the atlas name (default:
        name for the default skin, skin/name otherwise)."""
        region = region or (name if skin == "default" else skin + "/" + name)
        if region in self.regions and self.regions[region] is not surface:
            raise SkeletonError("%s: region %s drawn twice" % (self.path, region))
        self.regions[region] = surface
        att = {}
        if region != name:
            att["name"] = region
        att.update({"x": x, "y": y, "width": surface.get_width(), "height": surface.get_height()})
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name] = att
        return self

    def animation(self, name, duration, bones=None, slots=None, events=None):
        """bones: {bone: {timeline: [keys]}}; keys at the end time are added where missing."""
        if duration <= 0:
            raise SkeletonError("%s: animation %s needs a length" % (self.path, name))
        anim = {}
        if bones:
            anim["bones"] = bones
        if slots:
            anim["slots"] = slots
        if events:
            anim["events"] = events
        if not bones and not slots:
            anim["bones"] = {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": duration, "angle": 0}]}}
        last = max(k["time"] for group in (anim.get("bones", {}), anim.get("slots", {}))
                   for tls in group.values() for keys in tls.values() for k in keys)
        if abs(last - duration) > 1e-9:
            raise SkeletonError("%s: animation %s ends at %s, not %s" % (self.path, name, last, duration))
        self.animations[name] = anim
        return self

    def event(self, name, **payload):
        self.events[name] = payload
        return self


# -- ready-made motions ------------------------------------------------------------------------

def bob(bone, duration, dy=6):
    return {bone: {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": duration / 2.0, "x": 0, "y": dy},
                                 {"time": duration, "x": 0, "y": 0}]}}


def slide(bone, duration, x0, y0, x1=0, y1=0):
    return {bone: {"translate": [{"time": 0, "x": x0, "y": y0}, {"time": duration, "x": x1, "y": y1}]}}


def pulse(bone, duration, peak=1.2):
    return {bone: {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": duration / 2.0, "x": peak, "y": peak},
                             {"time": duration, "x": 1, "y": 1}]}}


def pop(bone, duration, start=0.2):
    return {bone: {"scale": [{"time": 0, "x": start, "y": start}, {"time": duration, "x": 1, "y": 1}]}}


def wiggle(bone, duration, angle=8):
    return {bone: {"rotate": [{"time": 0, "angle": 0}, {"time": duration / 4.0, "angle": angle},
                              {"time": duration * 3 / 4.0, "angle": -angle}, {"time": duration, "angle": 0}]}}


def merge(*parts):
    out = {}
    for p in parts:
        for bone, tls in p.items():
            out.setdefault(bone, {}).update(tls)
    return out


# -- writing -----------------------------------------------------------------------------------

def pack_regions(regions):
    """Shelf packing in name order: {name: (x, y, w, h)} and the page size."""
    names = sorted(regions, key=lambda n: (-regions[n].get_height(), n))
    widest = max(s.get_width() for s in regions.values()) + 2 * PAD
    total = sum((s.get_width() + PAD) * (s.get_height() + PAD) for s in regions.values())
    page_w = max(widest, min(2048, int((total ** 0.5) * 1.3) + 1))
    x = y = PAD
    row_h = 0
    place = {}
    for n in names:
        s = regions[n]
        w, h = s.get_width(), s.get_height()
        if x + w + PAD > page_w:
            x, y, row_h = PAD, y + row_h + PAD, 0
        place[n] = (x, y, w, h)
        x += w + PAD
        row_h = max(row_h, h)
    return place, (page_w, y + row_h + PAD)


def atlas_text(page_name, page_size, place):
    lines = ["", page_name, "size: %d,%d" % page_size, "format: RGBA8888", "filter: Linear,Linear",
             "repeat: none"]
    for n in sorted(place):
        x, y, w, h = place[n]
        lines += [n, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


def add_skeleton(pack, sk):
    for s in sk.slots:
        att = s.get("attachment")
        if att and att not in sk.skins["default"].get(s["name"], {}):
            raise SkeletonError("%s: slot %s has no default attachment %s" % (sk.path, s["name"], att))
    stem = sk.path[:-len(".json")]
    page_name = stem.rsplit("/", 1)[-1] + ".png"
    place, size = pack_regions(sk.regions)
    # A region with words (art.Twins) gives the page a twin in each language, and the atlas one
    # beside it: the engine reads the page from the folder its atlas was found in.
    worded = any(isinstance(r, art.Twins) for r in sk.regions.values())

    def page(language):
        s = cairo.ImageSurface(cairo.FORMAT_ARGB32, size[0], size[1])
        cr = cairo.Context(s)
        for n, (x, y, w, h) in place.items():
            region = sk.regions[n]
            cr.set_source_surface(region[language] if isinstance(region, art.Twins) else region, x, y)
            cr.paint()
        return s

    folder = sk.path.rsplit("/", 1)[0] + "/"
    atlas_path = stem + ".atlas"
    atlas = atlas_text(page_name, size, place)
    if worded:
        pack.add_surface(folder + page_name, art.Twins({l: page(l) for l in art.LANGUAGES}))
        for language in art.LANGUAGES:
            pack.add(language + atlas_path, atlas)
    else:
        pack.add_surface(folder + page_name, page(art.ENGLISH))
        pack.add(atlas_path, atlas)

    skins = {"default": sk.skins["default"]}
    skins.update((k, v) for k, v in sk.skins.items() if k != "default")
    doc = {"skeleton": {"spine": "3.7.94", "width": size[0], "height": size[1], "images": ""},
           "bones": sk.bones, "slots": sk.slots, "skins": skins}
    if sk.events:
        doc["events"] = sk.events
    doc["animations"] = sk.animations
    pack.add_json(sk.path, doc)

    def duration(anim):
        return max(k["time"] for group in (anim.get("bones", {}), anim.get("slots", {}))
                   for tls in group.values() for keys in tls.values() for k in keys)

    pack.skeletons[sk.path] = {
        "atlas": atlas_path,
        "bones": [b["name"] for b in sk.bones],
        "slots": [{"name": s["name"], "bone": s["bone"], "attachment": s.get("attachment")} for s in sk.slots],
        "skins": {k: sorted({a for slot in v.values() for a in slot}) for k, v in skins.items()},
        "animations": {k: duration(v) for k, v in sk.animations.items()},
        "events": sorted(sk.events),
    }
    pack.atlases[atlas_path] = {
        "pages": [{"name": page_name, "size": list(size)}],
        "regions": {n: [w, h] for n, (x, y, w, h) in sorted(place.items())},
    }
