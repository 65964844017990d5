"""Reads the picture manifests tools/art/*.txt, shared by the placeholder writer and the art build.

Each line is `PATH WIDTH HEIGHT [#RRGGBB]` (PATH relative to assets/); lines starting with '#' and text
after ' # ' are comments, while '#RRGGBB' right after the size is the placeholder's colour.
"""
import glob
import os
import sys

MANIFESTS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools", "art")


def entries():
    """Every (path, width, height, colour or None) in manifest order; exits naming a malformed line."""
    for name in sorted(glob.glob(os.path.join(MANIFESTS, "*.txt"))):
        with open(name, encoding="utf-8") as f:
            for lineno, line in enumerate(f, 1):
                line = "" if line.lstrip().startswith("#") else line.split(" # ", 1)[0].strip()
                if not line:
                    continue
                parts = line.split()
                if len(parts) not in (3, 4):
                    sys.exit(f"{name}:{lineno}: expected PATH WIDTH HEIGHT [#RRGGBB]")
                yield parts[0], int(parts[1]), int(parts[2]), parts[3] if len(parts) == 4 else None
