#!/usr/bin/env python3
"""Renders the game's pictures from the editable sources in art/ into the build tree.

The manifests tools/art/*.txt list every picture the game asks for (`PATH WIDTH HEIGHT [#RRGGBB]`).
A picture PATH has a source when art/PATH with its extension replaced by one of these exists:
  .svg     a drawing, rendered at the manifest's size
  .digits  a digit strip drawn from a real font (see digits_svg)
  a folder of frames, for the picture of a sprite sheet: art/PATH-without-extension/FRAME.svg is drawn
           into the rectangle the sheet beside the picture in assets/ (same name, .plist) gives FRAME.png;
           frames without a drawing stay empty, and the sheet itself keeps its rectangles.
Names without a source keep their placeholder in assets/.

  art_build.py list   OUT          print PATH;SOURCE;... for every picture with a source (a CMake list)
  art_build.py render PATH OUT     render one picture into OUT/PATH

Pictures named .webp are written as PNG data: both of the game's picture readers recognise a
picture by its content, not by its name, and PNG keeps the outlines exact.
"""
import glob
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

import art_manifest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "art")
SOURCE_KINDS = (".svg", ".digits")


def manifest():
    """Every (path, width, height) of the manifests, in a stable order."""
    entries = {path: (w, h) for path, w, h, _ in art_manifest.entries()}
    return dict(sorted(entries.items()))


def sheet_for(path):
    return os.path.join(ROOT, "assets", os.path.splitext(path)[0] + ".plist")


def source_for(path):
    stem = os.path.splitext(path)[0]
    frames = os.path.join(ART, stem)
    if os.path.isdir(frames) and os.path.isfile(sheet_for(path)):
        return frames
    for kind in SOURCE_KINDS:
        candidate = os.path.join(ART, stem + kind)
        if os.path.isfile(candidate):
            return candidate
    return None


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def rsvg(svg_path, width, height, out):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    tmp = out + ".part"
    # -a off: the drawing fills the manifest's size exactly, whatever its own aspect.
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", "-o", tmp, svg_path],
                   check=True)
    if png_size(tmp) != (width, height):
        os.remove(tmp)
        sys.exit(f"art_build: {svg_path} rendered at {png_size(tmp)}, the manifest asks for {width} x {height}")
    os.replace(tmp, out)


def read_settings(path):
    settings = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = "" if line.lstrip().startswith("#") else line.strip()
            if line:
                key, _, value = line.partition(" ")
                settings[key] = value.strip()
    return settings


def digits_svg(settings, width, height):
    """A strip of equal cells, one character each, in DejaVu Sans Bold with an outline so the digits
    read on any background."""
    text = settings.get("text", "0123456789")
    fill = settings.get("fill", "#ffffff")
    outline = settings.get("outline", "#202020")
    cell = width / len(text)
    # Glyphs as tall as the cell allows, narrowed to fit the cell's width (a bold digit is ~0.7 em wide).
    size = min(height * 0.95, cell / 0.72) * float(settings.get("scale", "1"))
    stroke = max(1.0, size * float(settings.get("outline_width", "0.12")))
    baseline = height / 2 + size * 0.36
    glyphs = []
    for i, ch in enumerate(text):
        x = cell * (i + 0.5)
        glyphs.append(f'<text x="{x:.2f}" y="{baseline:.2f}">{escape(ch)}</text>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n'
            f'<g font-family="DejaVu Sans" font-weight="bold" font-size="{size:.2f}" text-anchor="middle" '
            f'fill="{fill}" stroke="{outline}" stroke-width="{stroke:.2f}" stroke-linejoin="round" '
            f'paint-order="stroke">\n' + "\n".join(glyphs) + "\n</g>\n</svg>\n")


def sheet_svg(frames_dir, sheet, width, height):
    """One drawing of the whole sheet picture: each frame's drawing nested at its rectangle, its ids
    prefixed so frames cannot capture each other's gradients."""
    with open(sheet, encoding="utf-8") as f:
        rects = json.load(f)["frames"]
    parts = []
    for frame in sorted(rects):
        drawing = os.path.join(frames_dir, os.path.splitext(frame)[0] + ".svg")
        if not os.path.isfile(drawing):
            continue
        r = rects[frame]
        with open(drawing, encoding="utf-8") as f:
            text = f.read()
        body = re.sub(r"(?s)^.*?<svg\b[^>]*>", "", text, count=1)
        body = body[:body.rfind("</svg>")]
        prefix = re.sub(r"\W", "_", frame) + "-"
        body = re.sub(r'id="', 'id="' + prefix, body)
        body = re.sub(r"url\(#", "url(#" + prefix, body)
        body = re.sub(r'href="#', 'href="#' + prefix, body)
        parts.append(f'<svg x="{r["x"]}" y="{r["y"]}" width="{r["w"]}" height="{r["h"]}" '
                     f'viewBox="0 0 {r["w"]} {r["h"]}" overflow="hidden">{body}</svg>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n' + "\n".join(parts) +
            "\n</svg>\n")


def render_generated(svg_text, width, height, out):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg_text)
    try:
        rsvg(f.name, width, height, out)
    finally:
        os.remove(f.name)


def render(path, out_dir):
    sizes = manifest()
    if path not in sizes:
        sys.exit(f"art_build: {path} is not in the manifests")
    width, height = sizes[path]
    source = source_for(path)
    if not source:
        sys.exit(f"art_build: no source for {path}")
    out = os.path.join(out_dir, path)
    if os.path.isdir(source):
        render_generated(sheet_svg(source, sheet_for(path), width, height), width, height, out)
    elif source.endswith(".digits"):
        render_generated(digits_svg(read_settings(source), width, height), width, height, out)
    else:
        rsvg(source, width, height, out)


def main(argv):
    if len(argv) == 3 and argv[1] == "list":
        pairs = []
        for path in manifest():
            source = source_for(path)
            if source:
                pairs += [path, os.path.relpath(source, ROOT)]
        print(";".join(pairs))
    elif len(argv) == 4 and argv[1] == "render":
        render(argv[2], argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
