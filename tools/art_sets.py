#!/usr/bin/env python3
"""Writes the list of pictures of some manifests, one path a line, in manifest order:

    art_sets.py OUT MANIFEST...      (MANIFEST: a name of tools/art/, without .txt)

The game reads such a list to have every picture of a screen ready before the screen's first frame.
"""
import os
import sys

MANIFESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "art")


def pictures(manifest):
    with open(os.path.join(MANIFESTS, manifest + ".txt"), encoding="utf-8") as f:
        for line in f:
            line = "" if line.lstrip().startswith("#") else line.split(" # ", 1)[0].strip()
            if line:
                yield line.split()[0]


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    out, names = argv[1], argv[2:]
    seen, lines = set(), []
    for m in names:
        for p in pictures(m):
            if p not in seen:
                seen.add(p)
                lines.append(p)
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("".join(p + "\n" for p in lines))
    os.replace(tmp, out)


if __name__ == "__main__":
    main(sys.argv)
