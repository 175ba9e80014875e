"""Layout writers: version 2 (every game layout) and version 1 (test fixtures only).

A layout is described as a tree of Node objects made with the helpers L, N, S, K, T, B, P, V
(layer, plain node, sprite, skeleton, text, button, particle, vertical scroll list); a layer or list
made with clip=True draws its children only inside its own rectangle ("ClipAble"). Children are
listed bottom to top: the reader gives them local z 10, 20, 30 ... in array order. ``Layout``
turns the tree into the version-2 JSON document and the manifest record of its nodes.

Numbers must survive the reader's two-decimal cut through single precision unchanged (a 1.4 would
read back as 1.39), so the writer refuses any number that does not.
"""

import math
import struct

FONT_PATH = "fonts/wqy-microhei.ttc"
WIDTH, HEIGHT = 1363, 768

CTYPE = {
    "L": "LayerObjectData",
    "N": "SingleNodeObjectData",
    "S": "SpriteObjectData",
    "K": "TQSpineObjectData",
    "T": "TextObjectData",
    "B": "ButtonObjectData",
    "P": "ParticleObjectData",
    "V": "ScrollViewObjectData",
}


class LayoutError(Exception):
    pass


def f32(v):
    return struct.unpack("<f", struct.pack("<f", float(v)))[0]


def cut2(v):
    """What the reader makes of a number: read as a float, x100 in double precision, truncated
    toward zero, /100 (so 1.4, stored as 1.3999999, reads back as 1.39)."""
    return f32(math.trunc(f32(v) * 100.0) / 100.0)


def checked(v, what):
    if cut2(v) != f32(v):
        raise LayoutError("%s: %r does not survive the two-decimal cut (reads %r)" % (what, v, cut2(v)))
    return int(v) if float(v).is_integer() else float(v)


class Node:
    def __init__(self, kind, name, pos=(0, 0), size=None, anchor=None, scale=(1, 1), rotation=0,
                 visible=True, alpha=255, tag=None, children=(), **opts):
        if kind not in CTYPE:
            raise LayoutError("unknown node kind %r" % kind)
        self.kind = kind
        self.name = name
        self.pos = pos
        self.size = size
        self.anchor = anchor
        self.scale = scale
        self.rotation = rotation
        self.visible = visible
        self.alpha = alpha
        self.tag = tag
        self.children = list(children)
        self.opts = opts
        self.action_tag = 0

    def files(self):
        """Pack paths the node refers to."""
        out = []
        for key in ("file", "json", "plist", "pressed", "font"):
            if self.opts.get(key):
                out.append(self.opts[key])
        return out

    def walk(self, parent=""):
        yield parent, self
        path = self.name if not parent else parent + "/" + self.name
        for c in self.children:
            yield from c.walk(path)


def L(name, pos=(0, 0), size=(0, 0), children=(), fill=None, fill_alpha=255, **kw):
    """Layer; fill is a colour for a solid background ("ComboBoxIndex" 1)."""
    return Node("L", name, pos, size=size, children=children, fill=fill, fill_alpha=fill_alpha, **kw)


def N(name, pos=(0, 0), children=(), **kw):
    return Node("N", name, pos, children=children, **kw)


def S(name, file, pos=(0, 0), anchor=(0.5, 0.5), children=(), **kw):
    return Node("S", name, pos, anchor=anchor, children=children, file=file, **kw)


def K(name, json, pos=(0, 0), anchor=(0.5, 0.5), autoplay=False, animation="", loop=True, skin="",
      children=(), **kw):
    return Node("K", name, pos, anchor=anchor, children=children, json=json, autoplay=autoplay,
                animation=animation, loop=loop, skin=skin, **kw)


def T(name, text="Text", pos=(0, 0), font_size=24, box=None, anchor=(0.5, 0.5), color=(0x3b, 0x33, 0x55),
      outline=None, **kw):
    return Node("T", name, pos, size=box, anchor=anchor, text=text, font_size=font_size, box=box,
                color=color, outline=outline, font=FONT_PATH, **kw)


def B(name, file, pos=(0, 0), size=None, pressed=None, anchor=(0.5, 0.5), children=(), **kw):
    return Node("B", name, pos, size=size, anchor=anchor, children=children, file=file,
                pressed=pressed, **kw)


def P(name, plist, pos=(0, 0), **kw):
    return Node("P", name, pos, anchor=kw.pop("anchor", (0.5, 0.5)), plist=plist, **kw)


def V(name, pos=(0, 0), size=(0, 0), children=(), clip=False, **kw):
    """Vertical scroll list; its rectangle is pos (its bottom left) and size."""
    return Node("V", name, pos, size=size, children=children, clip=clip, **kw)


def _xy(p, what):
    return {"X": checked(p[0], what), "Y": checked(p[1], what)}


def _scale(p, what):
    return {"ScaleX": checked(p[0], what), "ScaleY": checked(p[1], what)}


def _colour(c):
    return {"R": c[0], "G": c[1], "B": c[2]}


def _file(path):
    return {"Type": "Normal", "Path": path}


class Timeline:
    """One property track of one named node: frames are (frame index, value)."""

    def __init__(self, node, prop, frames):
        self.node = node
        self.prop = prop
        self.frames = frames


class Layout:
    def __init__(self, path, root, ranges=(), timelines=(), duration=None):
        """path: pack path of the file; ranges: (name, start, end) frame ranges; timelines:
        Timeline objects naming their nodes; duration defaults to the last range's end + 1."""
        self.path = path
        self.root = root
        self.ranges = list(ranges)
        self.timelines = list(timelines)
        if duration is None:
            duration = max([r[2] for r in self.ranges] + [0]) + (1 if self.ranges else 0)
        self.duration = duration
        self._check_ranges()
        self._assign_action_tags()

    def _check_ranges(self):
        spans = sorted((s, e, n) for n, s, e in self.ranges)
        for (s0, e0, n0), (s1, e1, n1) in zip(spans, spans[1:]):
            if s1 < e0:
                raise LayoutError("%s: ranges %s and %s overlap" % (self.path, n0, n1))
        for n, s, e in self.ranges:
            if not 0 <= s <= e or e >= self.duration:
                raise LayoutError("%s: range %s out of the timeline" % (self.path, n))

    def _assign_action_tags(self):
        by_name = {}
        for _, node in self.root.walk():
            by_name.setdefault(node.name, []).append(node)
        next_tag = 100
        for tl in self.timelines:
            nodes = by_name.get(tl.node, [])
            if len(nodes) != 1:
                raise LayoutError("%s: animated node %r must exist exactly once" % (self.path, tl.node))
            node = nodes[0]
            if not node.action_tag:
                node.action_tag = next_tag
                next_tag += 1

    # -- JSON ---------------------------------------------------------------------------------
    def _node(self, node, where):
        what = "%s %s" % (self.path, where)
        o = {"ctype": CTYPE[node.kind], "Name": node.name}
        if node.action_tag:
            o["ActionTag"] = node.action_tag
        if node.tag is not None:
            o["Tag"] = node.tag
        o["Position"] = _xy(node.pos, what)
        if tuple(node.scale) != (1, 1):
            o["Scale"] = _scale(node.scale, what)
        if node.anchor is not None:
            o["AnchorPoint"] = _scale(node.anchor, what)
        if node.rotation:
            o["Rotation"] = checked(node.rotation, what)
        if not node.visible:
            o["VisibleForFrame"] = False
        if node.alpha != 255:
            o["Alpha"] = node.alpha
        k, opts = node.kind, node.opts
        if k in ("L", "V") or (k in ("T", "B") and node.size):
            if node.size is not None:
                o["Size"] = _xy(node.size, what)
        if k in ("L", "V") and opts.get("fill") is not None:
            o["ComboBoxIndex"] = 1
            o["SingleColor"] = _colour(opts["fill"])
            o["BackColorAlpha"] = opts.get("fill_alpha", 255)
        if k in ("L", "V") and opts.get("clip"):
            o["ClipAble"] = True
        if k == "V":
            o["ScrollDirectionType"] = "Vertical"
        if k == "S":
            o["FileData"] = _file(opts["file"])
        if k == "B":
            o["NormalFileData"] = _file(opts["file"])
            if opts.get("pressed"):
                o["PressedFileData"] = _file(opts["pressed"])
        if k == "K":
            o["JsonFile"] = {"Path": opts["json"]}
            o["AutoPlay"] = bool(opts["autoplay"])
            if opts.get("animation"):
                o["Animation"] = opts["animation"]
                o["Loop"] = bool(opts["loop"])
            if opts.get("skin"):
                o["Skin"] = opts["skin"]
        if k == "T":
            o["FontResource"] = {"Path": opts["font"]}
            o["FontSize"] = opts["font_size"]
            o["LabelText"] = opts["text"]
            o["HorizontalAlignmentType"] = "HT_Center"
            o["VerticalAlignmentType"] = "VT_Center"
            if opts.get("box"):
                o["IsCustomSize"] = True
            o["CColor"] = _colour(opts["color"])
            if opts.get("outline"):
                o["OutlineEnabled"] = True
                o["OutlineColor"] = _colour(opts["outline"])
                o["OutlineSize"] = 2
        if k == "P":
            o["FileData"] = _file(opts["plist"])
            o["BlendFunc"] = {"Src": 1, "Dst": 771}
        if node.children:
            o["Children"] = [self._node(c, where + "/" + c.name) for c in node.children]
        return o

    def _frame(self, tl, index, value, first):
        f = {"FrameIndex": index, "Tween": True}
        what = "%s timeline %s %s" % (self.path, tl.node, tl.prop)
        if tl.prop in ("Position", "Scale", "AnchorPoint", "RotationSkew"):
            f["X"] = checked(value[0], what)
            f["Y"] = checked(value[1], what)
        elif tl.prop == "VisibleForFrame":
            f["Value"] = bool(value)
            f["Tween"] = False
        elif tl.prop in ("Alpha", "ZOrder"):
            f["Value"] = int(value)
        elif tl.prop == "FrameEvent":
            f["Value"] = str(value)
            f["Tween"] = False
        else:
            raise LayoutError("%s: timeline property %s not written by this tool" % (self.path, tl.prop))
        f["EasingData"] = {"Type": 0}
        return f

    def document(self):
        tag_of = {n.name: n.action_tag for _, n in self.root.walk() if n.action_tag}
        timelines = []
        for tl in self.timelines:
            frames = [self._frame(tl, i, v, n == 0) for n, (i, v) in enumerate(tl.frames)]
            timelines.append({"ActionTag": tag_of[tl.node], "Property": tl.prop, "Frames": frames})
        content = {
            "Animation": {"Duration": self.duration, "Speed": 1.0, "Timelines": timelines},
            "AnimationList": [{"Name": n, "StartIndex": s, "EndIndex": e} for n, s, e in self.ranges],
            "ObjectData": self._node(self.root, self.root.name),
        }
        return {"Name": self.path.rsplit("/", 1)[-1].rsplit(".", 1)[0], "Type": "Layer",
                "Version": "3.10.0.0", "Content": {"Content": content}}

    def record(self):
        """The manifest entry: version, nodes in file order, timeline ranges."""
        nodes = []
        for parent, n in self.root.walk():
            if n is self.root:
                continue
            rec = {
                "name": n.name, "kind": CTYPE[n.kind], "parent": parent[len(self.root.name) + 1:]
                if parent.startswith(self.root.name + "/") else "",
                "position": list(n.pos), "size": list(n.size) if n.size else [0, 0],
                "scale": list(n.scale), "anchor": list(n.anchor) if n.anchor else [0, 0],
                "visible": n.visible, "tag": n.tag if n.tag is not None else -1,
            }
            files = [f for f in n.files() if f != FONT_PATH]
            if files:
                rec["files"] = files
            nodes.append(rec)
        return {"version": 2, "size": list(self.root.size or (0, 0)), "nodes": nodes,
                "ranges": [r[0] for r in self.ranges], "duration": self.duration}


def add_layout(pack, layout):
    pack.add_json(layout.path, layout.document())
    pack.layouts[layout.path] = layout.record()


def root(size=(WIDTH, HEIGHT), children=()):
    return L("root", size=size, children=children)


# -- version 1 (fixtures) --------------------------------------------------------------------

def v1_node(classname, name, children=(), **options):
    opts = {"name": name}
    opts.update(options)
    return {"classname": classname, "options": opts, "children": list(children)}


def v1_document(tree, animations=(), textures=(), textures_png=()):
    return {"textures": list(textures), "texturesPng": list(textures_png), "widgetTree": tree,
            "animation": {"actionlist": list(animations)}}
