"""The pack being built: every file in memory, plus the records that go into manifest.json.

Components add files through Pack; nothing is written until ``write``. Adding one path twice with
different bytes is a generator bug and raises, so two components can never silently fight over a
file.
"""

import hashlib
import io
import json
import os
import struct
import zlib

from .art import CHINESE, ENGLISH, Twins


class PackError(Exception):
    pass


class Pack:
    def __init__(self):
        self.files = {}       # relative path -> bytes
        self.images = {}      # path -> {"size": [w, h], "coverage": n}
        self.layouts = {}     # path -> layout record
        self.skeletons = {}   # path -> skeleton record
        self.atlases = {}     # path -> atlas record
        self.sounds = {}      # path -> {"rate", "samples", "seconds"}
        self.particles = {}   # path -> {"duration", "count"}
        self.messages = {}    # path -> [keys]
        self.worded = set()   # images with words, drawn in each language (art.in_languages)

    # -- adding ---------------------------------------------------------------------------------
    def add(self, path, data):
        if isinstance(data, str):
            data = data.encode("utf-8")
        if path.startswith("/") or ".." in path.split("/") or "\\" in path:
            raise PackError("bad pack path: %r" % path)
        old = self.files.get(path)
        if old is not None and old != data:
            raise PackError("two different files for %s" % path)
        self.files[path] = bytes(data)

    def add_json(self, path, obj):
        self.add(path, json.dumps(obj, ensure_ascii=False, indent=1) + "\n")

    def add_surface(self, path, surface):
        """Adds a cairo ARGB32 surface as an 8-bit RGBA PNG and records its size and coverage.
        Twins (an image with words) are added as path in English and its twin of the same size
        under the Chinese folder."""
        if isinstance(surface, Twins):
            self.add_surface(ENGLISH + path, surface[ENGLISH])
            self.add_surface(CHINESE + path, surface[CHINESE])
            self.worded.add(path)
            return
        buf = io.BytesIO()
        surface.flush()
        surface.write_to_png(buf)
        data = buf.getvalue()
        if data[25] != 6:
            # cairo writes a surface without any transparency as RGB; the pack is RGBA throughout.
            data = opaque_png(surface)
        self.add(path, data)
        w, h = surface.get_width(), surface.get_height()
        if w < 2 or h < 2:
            raise PackError("%s is smaller than 2 x 2" % path)
        self.images[path] = {"size": [w, h], "coverage": coverage(surface)}

    def has(self, path):
        return path in self.files

    # -- output ---------------------------------------------------------------------------------
    def manifest(self):
        files = {}
        for path in sorted(self.files):
            data = self.files[path]
            files[path] = {"bytes": len(data), "sha256": hashlib.sha256(data).hexdigest()}
        def by_key(d):
            return {k: d[k] for k in sorted(d)}
        return {
            "files": files,
            "layouts": by_key(self.layouts),
            "skeletons": by_key(self.skeletons),
            "atlases": by_key(self.atlases),
            "images": by_key(self.images),
            "sounds": by_key(self.sounds),
            "particles": by_key(self.particles),
            "messages": by_key(self.messages),
            "worded": sorted(self.worded),
        }

    def write(self, root):
        """Writes every file under root, removes files the pack no longer has, writes the manifest.

        Files whose bytes did not change are left untouched."""
        manifest = json.dumps(self.manifest(), ensure_ascii=False, indent=1, sort_keys=False) + "\n"
        wanted = dict(self.files)
        wanted["manifest.json"] = manifest.encode("utf-8")
        os.makedirs(root, exist_ok=True)
        for path in sorted(wanted):
            full = os.path.join(root, path)
            data = wanted[path]
            try:
                with open(full, "rb") as f:
                    if f.read() == data:
                        continue
            except OSError:
                pass
            os.makedirs(os.path.dirname(full), exist_ok=True)
            tmp = full + ".tmp"
            with open(tmp, "wb") as f:
                f.write(data)
            os.replace(tmp, full)
        for dirpath, dirnames, filenames in os.walk(root, topdown=False):
            for name in filenames:
                rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                if rel not in wanted:
                    os.remove(os.path.join(dirpath, name))
            if dirpath != root and not os.listdir(dirpath):
                os.rmdir(dirpath)


def coverage(surface):
    """Pixels with a non-zero byte. In cairo's premultiplied ARGB32 a pixel is all zero exactly
    when its alpha is zero, and the PNG writer keeps such pixels at (0, 0, 0, 0)."""
    surface.flush()
    data = bytes(surface.get_data())
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    n = 0
    for y in range(h):
        row = data[y * stride + 3: y * stride + 4 * w: 4]  # alpha byte (little-endian ARGB32)
        n += w - row.count(0)
    return n


def _chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def opaque_png(surface):
    """8-bit RGBA PNG of a surface whose pixels are all opaque (premultiplied = straight)."""
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    data = bytes(surface.get_data())
    rows = bytearray()
    for y in range(h):
        src = data[y * stride: y * stride + 4 * w]
        row = bytearray(4 * w)
        row[0::4] = src[2::4]      # cairo keeps B, G, R, A in memory on little-endian machines
        row[1::4] = src[1::4]
        row[2::4] = src[0::4]
        row[3::4] = src[3::4]
        rows += b"\x00" + row
    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + _chunk(b"IEND", b""))
