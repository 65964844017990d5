#!/usr/bin/env python3
"""Writes the arsenal's drawings into art/ and its manifest tools/art/arsenal.txt: the gun units of
guns 1..8 at each level and their upgrade teasers are built from a few shapes per gun, so the same
gun keeps its look from level to level; the screen's plates, buttons and captions are plain shapes
with DejaVu text. Run from the repository root; the SVGs it writes are the sources the build renders."""
import os

OUT = "#1e1e24"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
manifest = []


def write(path, w, h, body, note, colour="#5f7a94"):
    full = os.path.join(ROOT, "art", path[:-4] + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                f"  <!-- {note} -->\n{body}</svg>\n")
    manifest.append(f"{path} {w} {h} {colour}")


def grad(id_, lit, shade, split=0.5):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="0" y2="1"><stop offset="{split}" stop-color="{lit}"/>'
            f'<stop offset="{split}" stop-color="{shade}"/></linearGradient>')


def text(x, y, s, size, fill="#f4f1e6", anchor="middle"):
    return (f'  <text x="{x}" y="{y}" font-family="DejaVu Sans" font-weight="bold" font-size="{size}" '
            f'text-anchor="{anchor}" fill="{fill}" stroke="{OUT}" stroke-width="3" paint-order="stroke">{s}</text>\n')


def plate(w, h, lit, shade, rx=10, note="", label=None, size=20, path=None):
    body = f"  <defs>{grad('p', lit, shade)}</defs>\n"
    body += (f'  <rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{rx}" fill="url(#p)" stroke="{OUT}" '
             f'stroke-width="3"/>\n')
    body += (f'  <rect x="7" y="6" width="{w - 14}" height="{max(2, h // 6)}" rx="{max(1, rx // 2)}" '
             f'fill="#ffffff" fill-opacity="0.18"/>\n')
    if label:
        body += text(w / 2, h / 2 + size * 0.36, label, size)
    write(path, w, h, body, note, lit)


# Each gun: body lit/shade, metal lit/shade, accent.
GUNS = {
    1: ("#7a6a4a", "#5a4c32", "#5a5a62", "#3a3a42", "#c8a040"),
    2: ("#6a7a4a", "#4c5a32", "#5a5a62", "#3a3a42", "#d0c060"),
    3: ("#4a5a6a", "#34404c", "#62626a", "#3e3e46", "#60b0e0"),
    4: ("#5a6a3a", "#404c28", "#56565e", "#34343c", "#e0a040"),
    5: ("#6a4a3a", "#4c3428", "#5e5e66", "#3c3c44", "#e06040"),
    6: ("#3a4a5a", "#28343f", "#66666e", "#42424a", "#f0d060"),
    7: ("#505058", "#36363c", "#6a6a72", "#44444c", "#e05050"),
    8: ("#2e3a2e", "#1e281e", "#5a6a5a", "#3a463a", "#f4c848"),
}
LETTERS = "LCR"
SIZES = {"L": (70, 80), "C": (240, 64), "R": (130, 70)}


def defs(g):
    b1, b2, m1, m2, acc = GUNS[g]
    return (f"  <defs>{grad('b', b1, b2)}{grad('m', m1, m2)}{grad('a', acc, '#8a6a20')}</defs>\n")


def unit_shapes(g, u, k):
    """The unit's drawing (no defs), filling its own box; level k in 1..3 adds to it."""
    s = f'  <g stroke="{OUT}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round">\n'
    if u == "L":  # magazine, longer and ribbed as it grows
        h = 48 + 10 * k
        s += f'    <path d="M16 4 L54 4 L{58 - 2 * k} {4 + h} L{22 - 2 * k} {4 + h} Z" fill="url(#m)"/>\n'
        for r in range(k + 1):
            y = 16 + r * (h - 14) / (k + 1)
            s += f'    <path d="M{19 + r} {y:.1f} L{53 - r} {y:.1f}" stroke-width="2"/>\n'
        if k == 3:
            s += f'    <rect x="{18 - 2 * k}" y="{h - 4}" width="40" height="8" rx="2" fill="url(#a)"/>\n'
    elif u == "C":  # receiver with barrel: heavier jacket and a muzzle brake with levels
        s += '    <rect x="4" y="14" width="104" height="36" rx="5" fill="url(#b)"/>\n'
        s += '    <rect x="24" y="6" width="50" height="10" rx="3" fill="url(#m)"/>\n'
        bh = 8 + 3 * k
        s += f'    <rect x="106" y="{32 - bh / 2}" width="{104 + 6 * k}" height="{bh}" fill="url(#m)"/>\n'
        if k >= 2:
            s += '    <rect x="112" y="20" width="60" height="22" rx="3" fill="url(#b)"/>\n'
            for x in range(120, 170, 10):
                s += f'    <path d="M{x} 22 L{x} 40" stroke-width="2"/>\n'
        if k == 3:
            s += '    <rect x="212" y="20" width="22" height="24" rx="3" fill="url(#a)"/>\n'
            s += '    <path d="M12 40 L96 40" stroke="#f4c848" stroke-width="2"/>\n'
        s += '    <circle cx="90" cy="32" r="5" fill="#2a2a30"/>\n'
    else:  # stock: a pad and a cheek rest come with levels
        s += '    <path d="M126 18 L126 46 L40 62 L6 62 L6 30 L40 22 Z" fill="url(#b)"/>\n'
        s += '    <path d="M40 30 L100 26" stroke-width="2"/>\n'
        if k >= 2:
            s += '    <rect x="3" y="26" width="12" height="40" rx="3" fill="url(#m)"/>\n'
        if k == 3:
            s += '    <path d="M50 22 L110 16 L112 24 L52 30 Z" fill="url(#a)"/>\n'
    s += "  </g>\n"
    return s


for g in (1, 4, 5, 6, 7, 8):
    for u in LETTERS:
        w, h = SIZES[u]
        for k in (1, 2, 3):
            write(f"allGun/allGun_{g}_{u}_{k}.png", w, h, defs(g) + unit_shapes(g, u, k),
                  f"Gun {g}, unit {u} at level {k}, muzzle right.", GUNS[g][0])
        # The teaser of the next level: the unit on a card with an arrow up.
        for k in (2, 3):
            tw, th = 200, 110
            scale = min((tw - 70) / w, (th - 20) / h)
            body = defs(g)
            body += (f'  <rect x="2" y="2" width="{tw - 4}" height="{th - 4}" rx="12" fill="#2d3420" stroke="{OUT}" '
                     'stroke-width="3"/>\n')
            body += (f'  <g transform="translate({(tw - 60 - w * scale) / 2 + 4:.1f} {(th - h * scale) / 2:.1f}) '
                     f'scale({scale:.3f})">\n{unit_shapes(g, u, k)}  </g>\n')
            body += (f'  <path d="M{tw - 40} 20 L{tw - 16} 48 L{tw - 30} 48 L{tw - 30} 80 L{tw - 50} 80 '
                     f'L{tw - 50} 48 L{tw - 64} 48 Z" fill="#6fd040" stroke="{OUT}" stroke-width="3" '
                     'stroke-linejoin="round"/>\n')
            body += text(tw - 40, th - 10, f"LV{k}", 16, "#f0e070")
            write(f"allGun/allGun_{g}_{u}_G_{k}.png", tw, th, body, f"Gun {g}, unit {u}: what level {k} brings.",
                  GUNS[g][0])

NAMES = {1: "RANGER", 4: "HORNET", 5: "VIPER", 6: "BULWARK", 7: "TEMPEST", 8: "WARLORD", 9: "THUNDER"}
for g, n in NAMES.items():
    plate(200, 36, "#3c4628", "#2d3420", 8, f"Name plate of gun {g}.", n, 20, f"gun/gunName_{g}.png")
for i, (n, lit, shade) in enumerate([("HOT", "#e06040", "#a84024"), ("NEW", "#40a0e0", "#2a70a8"),
                                     ("ELITE", "#a060d0", "#7040a0"), ("PRIZE", "#f0c030", "#b88a18")]):
    plate(70, 32, lit, shade, 8, f"Tag {n} on the gun picture.", n, 15, f"biaoqian{i}_0.png")

plate(480, 50, "#4a5530", "#3c4628", 12, "Plate under the gun with its combat power.", None, 0, "gun/gun_UI_31.png")
plate(160, 34, "#2d3420", "#232a18", 8, "Title of the gun list.", "ARSENAL", 18, "gun/gun_UI_32.png")
plate(160, 34, "#2d3420", "#232a18", 8, "Title of the upgrade view.", "UPGRADES", 18, "gun/gun_UI_36.png")
write("gun/gun_UI_37.png", 493, 183,
      f"  <defs>{grad('p', '#3a4a30', '#2c3a24', 0.62)}</defs>\n"
      f'  <rect x="2" y="2" width="489" height="179" rx="16" fill="url(#p)" fill-opacity="0.85" stroke="{OUT}" '
      'stroke-width="3"/>\n'
      '  <path d="M20 150 L473 150" stroke="#6f8a3c" stroke-width="3" stroke-dasharray="14 10"/>\n',
      "Show stand behind the gun and the vehicle.", "#3a4a30")
write("gun/gun_UI_38.png", 250, 350,
      f'  <rect x="2" y="2" width="246" height="346" rx="14" fill="#232a18" fill-opacity="0.8" stroke="{OUT}" '
      'stroke-width="3"/>\n', "Frame behind the gun list.", "#232a18")
plate(80, 30, "#6f8a3c", "#566c2c", 8, "Combat power caption.", "POWER", 15, "gun/zdl_caption.png")
plate(110, 22, "#2d3420", "#232a18", 6, "Reserve ammunition caption.", "AMMO", 14, "gun/shengyuzidan.png")
plate(120, 36, "#c98e2e", "#a06e1c", 10, "Buy 200 rounds for 200.", "+200", 18, "gun/buchongzidan.png")
for name, label, lit, shade, note in [("UI_gun_28", "GUNS", "#e0a040", "#b07820", "Gun tab, shown."),
                                      ("UI_gun_288", "GUNS", "#6e747a", "#54585e", "Gun tab."),
                                      ("UI_gun_200", "VEHICLE", "#e0a040", "#b07820", "Vehicle tab, shown."),
                                      ("UI_gun_20", "VEHICLE", "#6e747a", "#54585e", "Vehicle tab.")]:
    plate(140, 50, lit, shade, 12, note, label, 18, f"gun/{name}.png")

write("gun/gunLibao2_0.png", 90, 60,
      f"  <defs>{grad('r', '#e04a3a', '#a83024')}{grad('y', '#f4d048', '#c09a20')}</defs>\n"
      f'  <g stroke="{OUT}" stroke-width="3" stroke-linejoin="round">\n'
      '    <rect x="14" y="22" width="62" height="34" rx="4" fill="url(#r)"/>\n'
      '    <rect x="10" y="14" width="70" height="12" rx="3" fill="url(#r)"/>\n'
      '    <rect x="38" y="14" width="14" height="42" fill="url(#y)"/>\n'
      '    <path d="M45 14 C30 0 20 6 30 14 Z M45 14 C60 0 70 6 60 14 Z" fill="url(#y)"/>\n  </g>\n',
      "Gift box: the prize wheel.", "#e04a3a")
write("gun/listArrow.png", 26, 36,
      f'  <path d="M13 3 L24 20 L17 20 L17 33 L9 33 L9 20 L2 20 Z" fill="#f0d66a" stroke="{OUT}" stroke-width="3" '
      'stroke-linejoin="round"/>\n  <path d="M13 8 L19 17 L13 17 Z" fill="#ffffff" fill-opacity="0.35"/>\n',
      "Scrolls the gun list (flipped for down).", "#f0d66a")
for name, lit, shade, note in [("carGrowupUI_12", "#5a6a3a", "#46542c", "Row of a gun for sale."),
                               ("yellowBtn", "#c99a2e", "#a07a1c", "Row of a gun every player owns."),
                               ("redBtn", "#b8462e", "#8c3220", "Row of the prize gun.")]:
    plate(220, 80, lit, shade, 12, note, None, 0, f"gun/{name}.png")
plate(90, 36, "#4a5530", "#3c4628", 10, "Price tag of a gun for sale.", None, 0, "gun/gun_UI_33.png")
plate(90, 36, "#6e747a", "#54585e", 10, "Equip button.", "EQUIP", 15, "gun/gun_UI_34.png")
plate(90, 36, "#6fd040", "#4ea02a", 10, "The equipped gun.", "IN USE", 14, "gun/gun_UI_35.png")
write("gunSelectKuang1.png", 228, 88,
      '  <rect x="3" y="3" width="222" height="82" rx="14" fill="none" stroke="#1e1e24" stroke-width="6"/>\n'
      '  <rect x="3" y="3" width="222" height="82" rx="14" fill="none" stroke="#f4e060" stroke-width="3"/>\n',
      "Frame round the selected row.", "#f4e060")
plate(220, 70, "#5f7a94", "#48607a", 14, "Plate of the upgrade, done and repair buttons.", None, 0, "newBtnBg1.png")
for n, label in [(1, "UPGRADE"), (2, "BUY"), (4, "REPAIR"), (5, "DONE")]:
    write(f"newBtnName{n}.png", 130, 40, text(65, 28, label, 24 if len(label) < 7 else 20),
          f"Caption {label} of a large button.", "#f4f1e6")
write("select/carGrowupUI_8.png", 40, 40,
      '  <path d="M20 2 L24 16 L38 20 L24 24 L20 38 L16 24 L2 20 L16 16 Z" fill="#fff6c0" stroke="#1e1e24" '
      'stroke-width="2" stroke-linejoin="round"/>\n', "Sparkle on the buy button.", "#fff6c0")
plate(80, 36, "#f0c030", "#c09018", 10, "Maximum level mark.", "MAX", 20, "gun/MAX.png")
plate(240, 84, "#4a5530", "#3c4628", 14, "Upgrade control of a gun unit.", None, 0, "gun/unitUpBtn.png")
for u, label in zip(LETTERS, ["CLIP", "DAMAGE", "RATE"]):
    plate(100, 24, "#2d3420", "#232a18", 6, f"Caption of unit {u}.", label, 14, f"gun/unitName_{u}.png")
for p, label in zip("HWL", ["ARMOR", "TURRET", "TRACKS"]):
    plate(100, 24, "#2d3420", "#232a18", 6, f"Caption of vehicle part {p}.", label, 14, f"gun/partName_{p}.png")
plate(150, 84, "#4a5530", "#3c4628", 14, "Button of a vehicle part.", None, 0, "gun/newBtn.png")
plate(90, 60, "#c98e2e", "#a06e1c", 12, "Upgrade control of a vehicle part.", None, 0, "gun/partUpBtn.png")
write("gun/gun_barBg.png", 254, 20,
      f'  <rect x="1.5" y="1.5" width="251" height="17" rx="8" fill="#1a1e14" stroke="{OUT}" stroke-width="3"/>\n',
      "Groove of a value bar.", "#1a1e14")
for name, lit, shade, note in [("gun_bar1", "#f0c030", "#c09018", "Value bar."),
                               ("gun_bar2", "#7ae050", "#52b032", "Next level's value bar.")]:
    write(f"gun/{name}.png", 250, 14, f"  <defs>{grad('p', lit, shade)}</defs>\n"
          '  <rect x="0" y="0" width="250" height="14" rx="6" fill="url(#p)"/>\n', note, lit)
with open(os.path.join(ROOT, "art", "gun/zdl1.digits"), "w") as f:
    f.write("# Digit strip of the combat power.\ntext 0123456789\nfill #f0d66a\noutline #1e1e24\n")
manifest.append("gun/zdl1.png 150 20 #f0d66a")

with open(os.path.join(ROOT, "tools", "art", "arsenal.txt"), "w") as f:
    f.write("# The arsenal: gun units at each level and their teasers, the list rows, tabs, plates, bars,\n"
            "# captions and buttons. Drawn by tools/arsenal_art.py.\n")
    f.write("\n".join(manifest) + "\n")
