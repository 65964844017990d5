#!/usr/bin/env python3
"""Writes placeholder skeletal-animation files for the game: for each rig a description
"<base>.ExportJson" (our kestrel-armature format, see assets/FORMATS.md), its sprite sheets
"<base><N>.plist" and solid-colour pictures "<base><N>.png". Real art can replace any of them file by
file; the names, bones, movements, frame events and contour textures are what the game code asks for.

usage: tools/make_rig.py OUTDIR [RIG_NAME ...]      (no names: every rig of the table)
"""
import json
import os
import struct
import sys
import zlib
from dataclasses import dataclass, field


@dataclass
class Move:
    name: str
    frames: int = 30
    loop: bool = False
    events: dict = field(default_factory=dict)  # frame -> event name


@dataclass
class Rig:
    name: str
    size: tuple = (100, 100)
    textures: list = field(default_factory=list)  # contour textures; the first is the body's picture
    moves: list = field(default_factory=list)
    bones: dict = field(default_factory=dict)  # extra bone -> (x, y) on the body, skeleton space
    sheets: int = 1
    skins: list = field(default_factory=list)  # further frames only added to the body's display list
    contours: list = None  # the first texture's hit contours, [[x0, y0], [x1, y1]] each; None: one box
    texture_contours: dict = field(default_factory=dict)  # further textures' own hit contours, by name


def infantry(n, size=(60, 90), texture=None, contours=None):
    return Rig(f"VDRX_Enemy_New{n}_Animation", size, [texture or f"npc{n}_0"],
               [Move("run", 30, True), Move("dead", 24)], contours=contours)


# The rifleman is hit in parts (head and chest, belly, legs, the arm with the rifle), not as one box.
RIFLEMAN_CONTOURS = [[[-12, -35], [10, -6]], [[-14, -6], [10, 18]], [[-11, 18], [5, 34]], [[4, 8], [20, 24]]]


# The motorbike's gunner leans out with the launcher: the bike and a gunner reaching out behind it.
MOTO_LEAN_OUT_CONTOURS = [[[-56, -40], [56, 10]], [[-70, 0], [-30, 40]]]


def vehicle(n, texture, size=(200, 100)):
    return Rig(f"VDRX_Enemy_New{n}_Animation", size, [texture], [Move("run", 20, True), Move("dead", 24)])


def effect(name, count, sheets=1, size=(80, 80)):
    return Rig(name, size, [], [Move(str(i), 18) for i in range(count)], sheets=sheets)


BOSS_MOVES = [Move("run", 30, True), Move("dead", 30), Move("attack1", 40), Move("attack2", 40)]

RIGS = [
    infantry(1, (40, 70), contours=RIFLEMAN_CONTOURS), infantry(3), infantry(4, texture="npc4_0"), infantry(10), infantry(12),
    Rig("VDRX_Enemy_New11_Animation", (240, 110), ["npc11_0"], [Move("run", 12, True), Move("dead", 24)]),
    infantry(14, texture="npc14_11"), infantry(16), infantry(17), infantry(18),
    vehicle(5, "npc5_0"), vehicle(6, "npc6_0"), vehicle(7, "npc7_0"), vehicle(8, "npc8_0"),
    vehicle(9, "npc9_0"), vehicle(13, "npc13_0"), vehicle(33, "npc4_0"),
    Rig("VDRX_Enemy_New15_Animation", (588, 108), ["npc15_0"], list(BOSS_MOVES), {"deadly": (6, -6)}),
    Rig("VDRX_Enemy_New21_Animation", (220, 160), ["npc21_0"], list(BOSS_MOVES)),
    Rig("VDRX_Enemy_New22_Animation", (220, 160), ["boss22_7"], list(BOSS_MOVES)),
    Rig("VDRX_Enemy_New23_Animation", (220, 160), ["npc23_0"], list(BOSS_MOVES)),
    Rig("VDRX_Enemy_New24_Animation", (180, 180),
        ["npc24_0", "npc24_1", "npc24_5", "npc24_6", "npc24_9", "npc24_11"],
        [Move("run", 30, True), Move("dead", 30),
         Move("attack1", 48, events={6: "1_1", 18: "1_2", 30: "1_3", 42: "1_4"}),
         Move("attack1Done", 24, events={4: "1_D_1", 20: "1_D_2"}),
         Move("attack2", 30, events={6: "2_1"}), Move("attack2Done", 20, events={4: "2_D_1"}),
         Move("attack3", 30, events={6: "3_1"}), Move("attack3Repet", 20, True),
         Move("attack3Done", 20, events={4: "3_D_1"})],
        {"deadly": (0, 40)}),
    Rig("VDRX_Enemy_New24_Car_Animation", (260, 120), ["npc24_car_0"], [Move("run", 20, True)]),
    Rig("VDRX_Enemy_New26_Animation", (140, 90), ["moto_1", "moto_5"],
        [Move("run", 16, True), Move("dead", 24), Move("paoReady", 20), Move("pao", 16, True, {1: "R_1"})],
        sheets=3, texture_contours={"moto_5": MOTO_LEAN_OUT_CONTOURS}),
    Rig("VDRX_Enemy_New28_Animation", (120, 80), ["npc28_0"], [Move("run", 20, True), Move("attack", 30),
                                                              Move("dead", 24)]),
    Rig("VDRX_Enemy_New29_Animation", (200, 200), ["4/boss29_0", "3/boss29_28"],
        [Move("run", 30, True), Move("dead", 30), Move("jumpRead", 24), Move("attack1", 40, events={8: "1_1"}),
         Move("attack1Done", 20, events={4: "1_D_1"}), Move("attack2", 40), Move("attack3", 40)],
        {"deadly": (0, 50)}, sheets=2),
    Rig("VDRX_Enemy_New30_Animation", (240, 140), ["npc30_0", "npc30_4"],
        [Move("run", 30, True), Move("dead", 30), Move("attack2", 40, True, {2: "1_1", 20: "1_D_1", 38: "1_D_2"})],
        {"deadly": (30, -10), "fire": (-60, -30)}),
    Rig("VDRX_Enemy_New31_Animation", (240, 140), ["npc31_1"],
        [Move("run", 30, True), Move("dead", 30), Move("attack1", 30, events={10: "1_1"}), Move("attack1Done", 20),
         Move("attack2", 40)], {"deadly": (30, -10)}),
    Rig("VDRX_Enemy_New32_Animation", (120, 80), ["motuo0_0"], [Move("run", 16, True), Move("dead", 24)],
        {"wheel1": (-35, -30), "wheel2": (35, -30)}, skins=[f"motuo{i}_0" for i in range(1, 10)]),
    Rig("VDRX_Player_MainCar_Animation", (260, 130), [], [Move("run", 20, True)]),
    Rig("VDRX_Player_Gun_Animation", (160, 120), [],
        [Move("fire", 6), Move("1", 20), Move("raise", 20), Move("idle", 30, True)], {"gun": (0, 0)}),
    effect("VDRX_Player_coach_Animation", 1),
    effect("VDRX_Player_circle_Animation", 1, size=(60, 60)),
    effect("VDRX_Player_GunEffect_Animation", 2, sheets=2),
    effect("VDRX_Bomb_Animation", 1, sheets=3, size=(160, 160)),
    effect("VDRX_Explode_Animation", 1, size=(160, 160)),
    effect("VDRX_Effect_BulletEffect1_Animation", 3, size=(60, 30)),
    effect("VDRX_Effect_BulletEffect2_Animation", 3, size=(60, 30)),
]


def png(width, height, rgba):
    """A solid-colour RGBA picture."""
    row = b"\x00" + bytes(rgba) * width
    raw = zlib.compress(row * height, 9)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


def colour(name):
    h = zlib.crc32(name.encode())
    return (64 + h % 160, 64 + (h >> 8) % 160, 64 + (h >> 16) % 160, 255)


def build(rig):
    """The description and, per sheet, its frame table: {sheet index: [(frame name, w, h)]}."""
    w, h = rig.size
    pictures = [t + ".png" for t in rig.textures] or [rig.name + "_body.png"]
    pictures += [s + ".png" for s in rig.skins]
    body_displays = []
    for i, picture in enumerate(pictures):
        d = {"frame": picture}
        if i == 0 and rig.contours is not None and rig.textures:
            d["contours"] = rig.contours
        elif i < len(rig.textures) and rig.textures[i] in rig.texture_contours:
            d["contours"] = rig.texture_contours[rig.textures[i]]
        elif i < len(rig.textures):
            # Hit boxes read a contour's first two vertices as opposite corners.
            d["contours"] = [[[-w * 0.4, -h * 0.45], [w * 0.4, h * 0.45]]]
        body_displays.append(d)
    bones = [{"name": "body", "z": 0, "displays": body_displays}]
    for z, (bone, (x, y)) in enumerate(rig.bones.items(), start=1):
        bones.append({"name": bone, "parent": "body", "z": z, "x": x, "y": y})
    movements = []
    for m in rig.moves:
        # A small bob, so a placeholder visibly plays; events ride on keys of the body.
        keys = {0: {"frame": 0, "y": 0}, m.frames // 2: {"frame": m.frames // 2, "y": 2},
                m.frames: {"frame": m.frames, "y": 0}}
        for frame, event in m.events.items():
            keys.setdefault(frame, {"frame": frame, "y": 1})["event"] = event
        movements.append({"name": m.name, "duration": m.frames, "loop": m.loop,
                          "tracks": [{"bone": "body", "keys": [keys[f] for f in sorted(keys)]}]})
    description = {"format": "kestrel-armature", "version": 1, "armatures": [
        {"name": rig.name, "box": [-w / 2, -h / 2, w, h], "bones": bones, "movements": movements}]}
    sheets = {i: [] for i in range(rig.sheets)}
    for i, picture in enumerate(pictures):
        sheets[i % rig.sheets].append((picture, w, h))
    return description, sheets


def write(rig, outdir):
    description, sheets = build(rig)
    with open(os.path.join(outdir, rig.name + ".ExportJson"), "w") as f:
        json.dump(description, f, indent=1)
        f.write("\n")
    for n, frames in sheets.items():
        base = f"{rig.name}{n}"
        x, table = 0, {}
        for name, w, h in frames:
            table[name] = {"x": x, "y": 0, "w": w, "h": h}
            x += w
        height = max([h for _, _, h in frames] or [1])
        with open(os.path.join(outdir, base + ".plist"), "w") as f:
            json.dump({"format": "kestrel-sheet", "version": 1, "texture": base + ".png", "frames": table}, f,
                      indent=1)
            f.write("\n")
        with open(os.path.join(outdir, base + ".png"), "wb") as f:
            f.write(png(max(x, 1), height, colour(rig.name)))


def main(argv):
    if len(argv) < 2 or argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if len(argv) >= 2 else 2
    outdir = argv[1]
    wanted = set(argv[2:])
    known = {r.name for r in RIGS}
    unknown = wanted - known
    if unknown:
        print("unknown rigs: " + ", ".join(sorted(unknown)), file=sys.stderr)
        return 2
    os.makedirs(outdir, exist_ok=True)
    for rig in RIGS:
        if not wanted or rig.name in wanted:
            write(rig, outdir)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
