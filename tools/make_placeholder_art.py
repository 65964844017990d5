#!/usr/bin/env python3
"""Writes the placeholder pictures listed in tools/art/*.txt into assets/.

Each manifest line is `PATH WIDTH HEIGHT [#RRGGBB]` (PATH relative to assets/; lines starting with
'#' and text after ' # ' are comments).
A picture is a filled box with a darker outline in a colour derived from its name, so a screen made of
placeholders still shows what is where. Existing files are left alone unless --force is given, so real
art dropped into assets/ is never overwritten.
"""
import hashlib
import os
import struct
import sys
import zlib

import art_manifest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")


def colour_for(name):
    h = hashlib.sha1(name.encode()).digest()
    # Bright enough to read, never black or white.
    return tuple(70 + b % 150 for b in h[:3])


def png(width, height, rgb):
    r, g, b = rgb
    edge = (r // 2, g // 2, b // 2)
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            border = x < 2 or y < 2 or x >= width - 2 or y >= height - 2
            row += bytes(edge if border else (r, g, b)) + b"\xff"
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    force = "--force" in sys.argv
    written = 0
    for path, w, h, colour in art_manifest.entries():
        rgb = colour_for(path)
        if colour:
            c = colour.lstrip("#")
            rgb = (int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16))
        out = os.path.join(ASSETS, path)
        if os.path.exists(out) and not force:
            continue
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "wb") as f:
            f.write(png(max(1, w), max(1, h), rgb))
        written += 1
    print(f"placeholder art: {written} pictures written")


if __name__ == "__main__":
    main()
