"""The pack check: fails when the code names a file, layout node, skeleton name, message key or
particle that the pack lacks.

It reads manifest.json and scans the product sources for
- string literals that look like pack paths (a pack folder prefix such as "game/" or "button/",
  or a root file): each must be a file of the pack; a literal holding printf conversions ("%02d",
  "%d", "%s") must match at least one file;
- the name-table entries: assetFile("path"), assetPattern("fmt", first, last),
  layoutNode("layout", "node", Kind::X [, "parent path"] [, optional]), skeletonAnimation,
  skeletonSkin, skeletonSlot (skeleton file, name), messageKey("key"), particleName("name");
  each is checked against the manifest with its kind, parent and range.
Besides the code it checks the lists the pack must always satisfy: every file of the sound table
and every message key in all four message files.

Usage: python3 -m assetgen.packcheck --pack DIR --source DIR. Prints one line per problem and
"packcheck: N checked, M failed"; exits 1 on any problem.
"""

import argparse
import json
import os
import re
import sys

from . import messages, sounds

SOURCE_DIRS = ("framework", "services", "scene", "app", "grooming", "spare", "game", "host", "engine")
PACK_PREFIXES = ("game/", "button/", "sound/", "particles/", "shader/", "pen/", "fonts/", "configXml/",
                 "base/", "store/", "movie/")
ROOT_FILES = ("appIcon.png", "lang_probe.png")

KIND_CTYPES = {
    "Layer": ("LayerObjectData", "PanelObjectData", "SingleNodeObjectData"),
    "Node": ("SingleNodeObjectData",),
    "Sprite": ("SpriteObjectData", "TQSpriteObjectData"),
    "Skeleton": ("TQSpineObjectData",),
    "Text": ("TextObjectData",),
    "Button": ("ButtonObjectData",),
    "Particle": ("ParticleObjectData",),
    "Scroll": ("ScrollViewObjectData", "ListViewObjectData", "PageViewObjectData"),
    "ImageView": ("ImageViewObjectData",),
}

_TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(]*)\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'',
                    re.S)
_CALL = re.compile(r'\b(assetFile|assetPattern|layoutNode|skeletonAnimation|skeletonSkin|skeletonSlot|'
                   r'skeletonAttachment|messageKey|particleName)\s*\(')
_CONV = re.compile(r"%(0?\d*)([ds])")


def _unescape(s):
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), s)


def literals(text):
    """(offset, value) of every string literal outside comments."""
    out = []
    for m in _TOKEN.finditer(text):
        if m.group(0).startswith(("//", "/*", "'")):
            continue
        if m.group(2) is not None:
            out.append((m.start(), m.group(2)))
        else:
            out.append((m.start(), _unescape(m.group(3))))
    return out


def _strip_comments(text):
    def repl(m):
        return " " * len(m.group(0)) if m.group(0).startswith(("//", "/*")) else m.group(0)
    return _TOKEN.sub(repl, text)


def _split_args(text, start):
    """Arguments of the call whose '(' ends at start: a list of raw argument texts, or None."""
    depth, i, arg, args, in_str = 0, start, [], [], False
    while i < len(text):
        c = text[i]
        if in_str:
            arg.append(c)
            if c == "\\":
                arg.append(text[i + 1])
                i += 1
            elif c == '"':
                in_str = False
        elif c == '"':
            in_str = True
            arg.append(c)
        elif c in "([{":
            depth += 1
            arg.append(c)
        elif c in ")]}":
            if depth == 0:
                args.append("".join(arg).strip())
                return args
            depth -= 1
            arg.append(c)
        elif c == "," and depth == 0:
            args.append("".join(arg).strip())
            arg = []
        else:
            arg.append(c)
        i += 1
    return None


def _lit(arg):
    m = re.fullmatch(r'"((?:[^"\\]|\\.)*)"', arg or "")
    return _unescape(m.group(1)) if m else None


def _int(arg):
    return int(arg) if arg and re.fullmatch(r"-?\d+", arg) else None


def pattern_regex(fmt):
    out, pos = [], 0
    for m in _CONV.finditer(fmt):
        out.append(re.escape(fmt[pos:m.start()]))
        width = m.group(1)
        if m.group(2) == "s":
            out.append(r"[^/]*")
        elif width.startswith("0") and len(width) > 1:
            out.append(r"-?\d{%d,}" % int(width[1:]))
        else:
            out.append(r"-?\d+")
        pos = m.end()
    out.append(re.escape(fmt[pos:]))
    return re.compile("".join(out) + r"\Z")


def expand(fmt, value):
    return _CONV.sub(lambda m: ("%" + m.group(1) + "d") % value, fmt, count=0)


class Checker:
    def __init__(self, manifest):
        self.m = manifest
        self.files = set(manifest.get("files", {}))
        self.checked = 0
        self.problems = []

    def fail(self, where, msg):
        self.problems.append("%s: %s" % (where, msg))

    def file(self, where, path):
        self.checked += 1
        if "%" in path:
            rx = pattern_regex(path)
            if not any(rx.match(f) for f in self.files):
                self.fail(where, "no pack file matches %r" % path)
        elif path not in self.files:
            self.fail(where, "pack lacks %r" % path)

    def pattern(self, where, fmt, first, last):
        if first is None or last is None or first > last:
            self.fail(where, "assetPattern(%r) needs a literal range" % fmt)
            return
        for v in range(first, last + 1):
            self.file(where, expand(fmt, v))

    def node(self, where, layout, name, kind, parent=None, optional=False):
        self.checked += 1
        rec = self.m.get("layouts", {}).get(layout)
        if rec is None:
            self.fail(where, "pack lacks layout %r" % layout)
            return
        nodes = [n for n in rec["nodes"] if n["name"] == name]
        if parent is not None:
            nodes = [n for n in nodes if n["parent"] == parent or n["parent"].endswith("/" + parent)]
        if not nodes:
            if not optional:
                self.fail(where, "%s has no node %r%s" % (layout, name, " under %r" % parent if parent else ""))
            return
        want = KIND_CTYPES.get(kind)
        if want is None:
            self.fail(where, "unknown node kind %r" % kind)
        elif nodes[0]["kind"] not in want:
            # A typed look-up answers the first entry of the name; another type gives null.
            self.fail(where, "%s node %r is %s, the code wants %s" % (layout, name, nodes[0]["kind"], kind))

    def skeleton(self, where, what, path, name):
        self.checked += 1
        rec = self.m.get("skeletons", {}).get(path)
        if rec is None:
            self.fail(where, "pack lacks skeleton %r" % path)
            return
        pool = {"skeletonAnimation": rec.get("animations", {}), "skeletonSkin": rec.get("skins", {}),
                "skeletonSlot": {s["name"]: s for s in rec.get("slots", [])},
                "skeletonAttachment": {a for skin in rec.get("skins", {}).values() for a in skin}}[what]
        if name not in pool:
            self.fail(where, "%s lacks %s %r" % (path, what[len("skeleton"):].lower(), name))

    def message(self, where, key):
        for path in messages.FILES:
            self.checked += 1
            if key not in self.m.get("messages", {}).get(path, []):
                self.fail(where, "%s lacks message key %r" % (path, key))

    # -- the source scan ----------------------------------------------------------------------
    def scan_text(self, where, text):
        for off, lit in literals(text):
            if lit.startswith(PACK_PREFIXES) or lit in ROOT_FILES:
                self.file("%s:%d" % (where, text.count("\n", 0, off) + 1), lit)
        code = _strip_comments(text)
        for m in _CALL.finditer(code):
            line = "%s:%d" % (where, code.count("\n", 0, m.start()) + 1)
            args = _split_args(code, m.end())
            if args is None:
                continue
            fn = m.group(1)
            lits = [_lit(a) for a in args]
            if fn == "assetFile" and lits and lits[0] is not None:
                # Literals with a pack prefix were checked by the literal scan already.
                if not lits[0].startswith(PACK_PREFIXES) and lits[0] not in ROOT_FILES:
                    self.file(line, lits[0])
            elif fn == "assetPattern" and len(args) >= 3 and lits[0] is not None:
                self.pattern(line, lits[0], _int(args[1]), _int(args[2]))
            elif fn == "layoutNode" and len(args) >= 3 and lits[0] is not None and lits[1] is not None:
                kind = args[2].split("::")[-1].strip()
                parent = lits[3] if len(args) > 3 else None
                optional = any(a.strip() in ("true", "Optional::Yes", "kOptional") or a.endswith("::Optional")
                               for a in args[3:])
                self.node(line, lits[0], lits[1], kind, parent, optional)
            elif fn.startswith("skeleton") and len(args) >= 2 and lits[0] is not None and lits[1] is not None:
                self.skeleton(line, fn, lits[0], lits[1])
            elif fn == "messageKey" and lits and lits[0] is not None:
                self.message(line, lits[0])
            elif fn == "particleName" and lits and lits[0] is not None:
                self.file(line, "particles/%s.plist" % lits[0])

    def scan_tree(self, source_root):
        for d in SOURCE_DIRS:
            top = os.path.join(source_root, d)
            for dirpath, dirnames, filenames in os.walk(top):
                dirnames.sort()
                for name in sorted(filenames):
                    if name.endswith((".cpp", ".h", ".hpp", ".cc")):
                        full = os.path.join(dirpath, name)
                        with open(full, encoding="utf-8", errors="replace") as f:
                            self.scan_text(os.path.relpath(full, source_root), f.read())

    def standing_lists(self):
        for key, files in sounds.TABLE:
            for f in files:
                self.file("sound table %s" % key, f)
        for key in messages.KEYS:
            self.message("message table", key)


def main(argv=None):
    ap = argparse.ArgumentParser(prog="assetgen.packcheck")
    ap.add_argument("--pack", required=True)
    ap.add_argument("--source", required=True)
    args = ap.parse_args(argv)
    try:
        with open(os.path.join(args.pack, "manifest.json"), encoding="utf-8") as f:
            manifest = json.load(f)
    except (OSError, ValueError) as e:
        print("packcheck: cannot read the manifest: %s" % e)
        print("packcheck: 0 checked, 1 failed")
        return 1
    c = Checker(manifest)
    c.standing_lists()
    c.scan_tree(args.source)
    for p in c.problems:
        print(p)
    print("packcheck: %d checked, %d failed" % (c.checked, len(c.problems)))
    return 1 if c.problems else 0


if __name__ == "__main__":
    sys.exit(main())
