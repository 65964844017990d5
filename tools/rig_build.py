#!/usr/bin/env python3
"""Writes the game's skeletal rigs from their editable sources in art/rigs/<RIG>/ into the build tree.

A rig's folder holds `rig.json` (bones, the part each display shows, hit outlines, movements: see
art/rigs/README.md) and one SVG drawing per part, `<part>.svg`, at the part's own size. The tool renders
the parts, packs them into the rig's sheets and writes what the game loads: `<RIG>.ExportJson` (the
kestrel-armature description) and per sheet N `<RIG>N.plist` and `<RIG>N.png`. Hit outlines are the
tight boxes around the drawn pixels of the named bones' parts in the setup pose, so a shot lands where
the player sees the body.

  rig_build.py list            print RIG;SHEETS;... for every rig with a source (a CMake list)
  rig_build.py build RIG OUT   write one rig into OUT
"""
import json
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RIGS = os.path.join(ROOT, "art", "rigs")
PAD = 2  # empty pixels around each frame, so filtering never bleeds a neighbour in
BONE_POSE = ("x", "y", "rotation", "scaleX", "scaleY")


def fail(rig, message):
    sys.exit(f"rig_build: {rig}: {message}")


def rig_names():
    if not os.path.isdir(RIGS):
        return []
    return sorted(n for n in os.listdir(RIGS) if os.path.isfile(os.path.join(RIGS, n, "rig.json")))


def load_source(rig):
    with open(os.path.join(RIGS, rig, "rig.json"), encoding="utf-8") as f:
        try:
            return json.load(f)
        except json.JSONDecodeError as e:
            fail(rig, f"rig.json: {e}")


def svg_size(rig, path):
    with open(path, encoding="utf-8") as f:
        head = re.search(r"<svg\b[^>]*>", f.read())
    if not head:
        fail(rig, f"{path} is not an SVG drawing")
    # Whole attribute names only: a stroke-width on the element is not its width.
    sizes = [re.search(rf'(?<![\w:-]){a}="([0-9.]+)(px)?"', head.group(0)) for a in ("width", "height")]
    if not all(sizes):
        fail(rig, f"{path}: the <svg> element needs a width and a height in pixels")
    return tuple(int(math.ceil(float(s.group(1)))) for s in sizes)


def nested(text, prefix, x, y, w, h):
    """One drawing placed in a rectangle of a larger one, its ids prefixed so drawings cannot capture
    each other's gradients."""
    head = re.search(r"<svg\b[^>]*>", text)
    # The drawing keeps its own units: a part may be drawn on a finer grid than its pixel size.
    view = re.search(r'(?<![\w:-])viewBox="([^"]*)"', head.group(0)) if head else None
    box = view.group(1) if view else f"0 0 {w} {h}"
    body = re.sub(r"(?s)^.*?<svg\b[^>]*>", "", text, count=1)
    body = body[:body.rfind("</svg>")]
    body = re.sub(r'id="', 'id="' + prefix, body)
    body = re.sub(r"url\(#", "url(#" + prefix, body)
    body = re.sub(r'href="#', 'href="#' + prefix, body)
    return f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{box}" overflow="hidden">{body}</svg>'


def pack(sizes):
    """Shelf packing, tallest first: {part: (x, y)} and the sheet's (width, height)."""
    if not sizes:
        return {}, (1, 1)
    area = sum((w + PAD) * (h + PAD) for w, h in sizes.values())
    width = max(max(w for w, _ in sizes.values()) + 2 * PAD, 64)
    width = max(width, 1 << max(6, math.ceil(math.log2(math.sqrt(area) * 1.15))))
    places, x, y, shelf = {}, PAD, PAD, 0
    for part in sorted(sizes, key=lambda p: (-sizes[p][1], p)):
        w, h = sizes[part]
        if x + w + PAD > width:
            x, y, shelf = PAD, y + shelf + PAD, 0
        places[part] = (x, y)
        x += w + PAD
        shelf = max(shelf, h)
    return places, (width, y + shelf + PAD)


def read_png_alpha(path):
    """The alpha channel of an 8-bit RGBA, non-interlaced PNG (what rsvg-convert writes), by rows."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
            if (depth, colour) != (8, 6):
                sys.exit(f"rig_build: {path}: expected 8-bit RGBA")
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    raw, stride, bpp = zlib.decompress(idat), width * 4, 4
    rows, prev = [], bytearray(stride)
    for r in range(height):
        kind, line = raw[r * (stride + 1)], bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[3::4]))
        prev = line
    return rows


def opaque_box(alpha, x, y, w, h):
    """The tight box (x0, y0, x1, y1) of the half-opaque pixels of a rectangle, in its own pixels."""
    xs, ys = [], []
    for row in range(h):
        line = alpha[y + row][x:x + w]
        hits = [i for i, a in enumerate(line) if a >= 128]
        if hits:
            ys.append(row)
            xs += (hits[0], hits[-1])
    if not xs:
        return None
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


class Affine:
    """Clockwise degrees with y up, as the engine's nodes: x' = a x + c y + tx, y' = b x + d y + ty."""

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, tx=0.0, ty=0.0):
        self.a, self.b, self.c, self.d, self.tx, self.ty = a, b, c, d, tx, ty

    @staticmethod
    def of(pose):
        r = math.radians(float(pose.get("rotation", 0)))
        sx, sy = float(pose.get("scaleX", 1)), float(pose.get("scaleY", 1))
        return Affine(math.cos(r) * sx, -math.sin(r) * sx, math.sin(r) * sy, math.cos(r) * sy,
                      float(pose.get("x", 0)), float(pose.get("y", 0)))

    def __mul__(self, o):
        return Affine(self.a * o.a + self.c * o.b, self.b * o.a + self.d * o.b,
                      self.a * o.c + self.c * o.d, self.b * o.c + self.d * o.d,
                      self.a * o.tx + self.c * o.ty + self.tx, self.b * o.tx + self.d * o.ty + self.ty)

    def apply(self, x, y):
        return self.a * x + self.c * y + self.tx, self.b * x + self.d * y + self.ty


def display_entry(display):
    return {"part": display} if isinstance(display, str) else dict(display)


def bone_worlds(rig, bones):
    """Each bone's setup-pose transform into skeleton space."""
    by_name = {b["name"]: b for b in bones}
    worlds = {}

    def world(name, seen=()):
        if name in worlds:
            return worlds[name]
        if name in seen:
            fail(rig, f"bone {name} is its own ancestor")
        bone = by_name[name]
        parent = bone.get("parent", "")
        if parent and parent not in by_name:
            fail(rig, f"bone {name}: unknown parent {parent}")
        m = Affine.of(bone)
        if parent:
            m = world(parent, seen + (name,)) * m
        worlds[name] = m
        return m

    for b in bones:
        world(b["name"])
    return worlds


def shown_display(bone):
    displays = bone.get("displays", [])
    index = bone.get("display", 0 if displays else -1)
    return display_entry(displays[index]) if 0 <= index < len(displays) else None


def check_movements(rig, source, bone_names):
    names = set()
    for m in source.get("movements", []):
        if m.get("name") in names:
            fail(rig, f"movement {m.get('name')} is named twice")
        names.add(m.get("name"))
        for track in m.get("tracks", []):
            if track.get("bone") not in bone_names:
                fail(rig, f"movement {m.get('name')}: unknown bone {track.get('bone')}")
            frames = [k.get("frame", 0) for k in track.get("keys", [])]
            if frames != sorted(frames):
                fail(rig, f"movement {m.get('name')}, bone {track.get('bone')}: keys out of frame order")


def build(rig, out_dir):
    source = load_source(rig)
    folder = os.path.join(RIGS, rig)
    bones = source.get("bones", [])
    bone_names = [b.get("name") for b in bones]
    if not bones or len(set(bone_names)) != len(bone_names) or None in bone_names:
        fail(rig, "bones need unique names")
    sheet_count = int(source.get("sheets", 1))

    # Every part drawn, on the sheet its first display names.
    parts, sheet_of = {}, {}
    for bone in bones:
        for display in bone.get("displays", []):
            d = display_entry(display)
            part = d.get("part")
            if part is None:
                continue
            if part not in parts:
                path = os.path.join(folder, part + ".svg")
                if not os.path.isfile(path):
                    fail(rig, f"bone {bone['name']}: no drawing {part}.svg")
                parts[part] = svg_size(rig, path)
                sheet_of[part] = int(d.get("sheet", 0))
                if not 0 <= sheet_of[part] < sheet_count:
                    fail(rig, f"part {part}: sheet {sheet_of[part]} outside 0..{sheet_count - 1}")
    check_movements(rig, source, set(bone_names))

    os.makedirs(out_dir, exist_ok=True)
    rects, alphas = {}, {}
    for n in range(sheet_count):
        mine = {p: s for p, s in parts.items() if sheet_of[p] == n}
        places, (width, height) = pack(mine)
        drawings = []
        for part, (x, y) in places.items():
            w, h = mine[part]
            with open(os.path.join(folder, part + ".svg"), encoding="utf-8") as f:
                drawings.append(nested(f.read(), re.sub(r"\W", "_", part) + "-", x, y, w, h))
            rects[part] = (n, x, y, w, h)
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
               f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n' + "\n".join(drawings) +
               "\n</svg>\n")
        base = os.path.join(out_dir, f"{rig}{n}")
        with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
            f.write(svg)
        try:
            subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", "-o",
                            base + ".png.part", f.name], check=True)
        finally:
            os.remove(f.name)
        alphas[n] = read_png_alpha(base + ".png.part")
        frames = {p + ".png": {"x": x, "y": y, "w": mine[p][0], "h": mine[p][1]} for p, (x, y) in
                  sorted(places.items())}
        with open(base + ".plist.part", "w", encoding="utf-8") as f:
            json.dump({"format": "kestrel-sheet", "version": 1, "texture": f"{rig}{n}.png", "frames": frames}, f,
                      indent=1)
            f.write("\n")

    worlds = bone_worlds(rig, bones)

    def silhouette(bone_name, cell=(0, 0), grid=(1, 1)):
        """The skeleton-space box around the drawn pixels of a bone's setup display, or of one cell
        (row, column; top-left first) of its picture cut in a grid; None for an empty cell."""
        bone = next((b for b in bones if b["name"] == bone_name), None)
        if bone is None:
            fail(rig, f"contours: unknown bone {bone_name}")
        d = shown_display(bone)
        if not d or "part" not in d:
            fail(rig, f"contours: bone {bone_name} shows no drawn part")
        n, x, y, w, h = rects[d["part"]]
        (row, col), (rows, cols) = cell, grid
        top, bottom = h * row // rows, h * (row + 1) // rows
        left, right = w * col // cols, w * (col + 1) // cols
        box = opaque_box(alphas[n], x + left, y + top, right - left, bottom - top)
        if box is None:
            if grid == (1, 1):
                fail(rig, f"contours: part {d['part']} is empty")
            return None
        box = (box[0] + left, box[1] + top, box[2] + left, box[3] + top)
        m = worlds[bone_name] * Affine.of(d)
        # Pixel rows run down, skeleton y runs up; the picture is centred on its placement.
        corners = [m.apply(px - w / 2, h / 2 - py) for px in (box[0], box[2]) for py in (box[1], box[3])]
        return (min(c[0] for c in corners), min(c[1] for c in corners),
                max(c[0] for c in corners), max(c[1] for c in corners))

    # A display may file its outlines under a texture name of its own (one another rig draws).
    textures = {display_entry(d).get("texture") for b in bones for d in b.get("displays", [])} - {None}
    contours = {}
    for texture, members in source.get("contours", {}).items():
        if texture not in parts and texture not in textures:
            fail(rig, f"contours: {texture} is neither a part of the rig nor a display's texture")
        outlines = []
        for member in members:
            # A bone, or {"bone": NAME, "grid": [ROWS, COLUMNS]}: a sparse shape (a gun and seats over
            # a long hull) outlined cell by cell, each the tight box of its cell's pixels, empty cells
            # left out, so no box holds much air and every drawn pixel is in one.
            if isinstance(member, str):
                name, grid = member, (1, 1)
            else:
                name, grid = member.get("bone"), tuple(int(v) for v in member.get("grid", (1, 1)))
            if len(grid) != 2 or not all(1 <= v <= 8 for v in grid):
                fail(rig, f"contours: bone {name}: grid {list(grid)} outside 1..8 x 1..8")
            for row in range(grid[0]):
                for col in range(grid[1]):
                    box = silhouette(name, (row, col), grid)
                    if box:
                        x0, y0, x1, y1 = box
                        outlines.append([[round(x0, 1), round(y0, 1)], [round(x1, 1), round(y1, 1)]])
        contours[texture] = outlines

    out_bones = []
    for bone in bones:
        b = {k: v for k, v in bone.items() if k != "displays"}
        b.setdefault("parent", "")
        displays = []
        for display in bone.get("displays", []):
            d = display_entry(display)
            part = d.pop("part", None)
            d.pop("sheet", None)
            if part is not None:
                d["frame"] = part + ".png"
                key = d.get("texture", part)
                if key in contours:
                    d["contours"] = contours.pop(key)
            displays.append(d)
        if displays:
            b["displays"] = displays
        out_bones.append(b)

    box = source.get("box")
    if box is None:
        drawn = [silhouette(b["name"]) for b in bones if (shown_display(b) or {}).get("part")]
        x0, y0 = math.floor(min(d[0] for d in drawn)), math.floor(min(d[1] for d in drawn))
        x1, y1 = math.ceil(max(d[2] for d in drawn)), math.ceil(max(d[3] for d in drawn))
        box = [x0, y0, x1 - x0, y1 - y0]
    description = {"format": "kestrel-armature", "version": 1, "armatures": [
        {"name": rig, "box": box, "bones": out_bones, "movements": source.get("movements", [])}]}
    with open(os.path.join(out_dir, rig + ".ExportJson.part"), "w", encoding="utf-8") as f:
        json.dump(description, f, indent=1)
        f.write("\n")
    # Sheets first, the description last: a reader never sees a description without its pictures.
    for n in range(sheet_count):
        for ext in (".png", ".plist"):
            os.replace(os.path.join(out_dir, f"{rig}{n}{ext}.part"), os.path.join(out_dir, f"{rig}{n}{ext}"))
    os.replace(os.path.join(out_dir, rig + ".ExportJson.part"), os.path.join(out_dir, rig + ".ExportJson"))


def main(argv):
    if len(argv) == 2 and argv[1] == "list":
        print(";".join(f"{r};{int(load_source(r).get('sheets', 1))}" for r in rig_names()))
    elif len(argv) == 4 and argv[1] == "build":
        if argv[2] not in rig_names():
            sys.exit(f"rig_build: no rig {argv[2]} in art/rigs")
        build(argv[2], argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
