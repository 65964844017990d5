#!/usr/bin/env python3
"""The driver's contract: bad lines, unknown names and unreadable files exit 2 with a message naming the
line, and leave the settings folder exactly as it was at the error; --help names every option and
script line; dumps are one JSON object per line."""
import hashlib
import json
import os
import subprocess
import sys
import tempfile

SIM = sys.argv[1]
failures = []


def run(args, script=None):
    return subprocess.run([SIM] + args, input=script, capture_output=True, text=True, timeout=120)


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL", what)
    else:
        print("ok  ", what)


def folder_digest(path):
    h = hashlib.sha256()
    for name in sorted(os.listdir(path)):
        h.update(name.encode())
        with open(os.path.join(path, name), "rb") as f:
            h.update(f.read())
    return h.hexdigest()


# Error cases, as a table: script, the line number the message must name.
cases = [
    ("frames 2\nbogus 3\n", 2, "an unknown command"),
    ("frames x\n", 1, "frames without a number"),
    ("touch sideways 1 2\n", 1, "a bad touch phase"),
    ("set money int lots\n", 1, "a bad int value"),
    ("set money colour 3\n", 1, "a bad type"),
    ("dump everything\n", 1, "an unknown dump"),
    ("battle 5 1\n", 1, "a chapter out of range"),
    ("frames 1\n# fine\n\npress noSuchWidget\n", 4, "a name that matches nothing"),
]
for script, line, what in cases:
    r = run(["--script", "-"], script)
    check(r.returncode == 2, f"{what}: exit status 2 (got {r.returncode})")
    check(f"line {line}" in r.stderr, f"{what}: the message names line {line}")

r = run(["--script", "/nonexistent/script.txt"])
check(r.returncode == 2 and "/nonexistent/script.txt" in r.stderr, "an unreadable script file: exit 2 naming it")
r = run(["--frobnicate"])
check(r.returncode == 2, "an unknown option: exit 2")
r = run(["--date", "2026-13-40", "--frames", "1"])
check(r.returncode == 2, "a bad date: exit 2")

# Nothing is written to the settings folder after the error.
with tempfile.TemporaryDirectory() as save:
    r = run(["--save", save, "--script", "-"], "set money int 5\nframes 10\n")
    check(r.returncode == 0, "a good script runs")
    before = folder_digest(save)
    r = run(["--save", save, "--script", "-"], "frames 5\nset money int 9\npress noSuchWidget\nset money int 11\n")
    check(r.returncode == 2, "the failing run exits 2")
    r2 = run(["--save", save, "--script", "-"], "dump settings\n")
    money = json.loads(r2.stdout.strip().splitlines()[-1])["settings"]["money"]
    check(money == 9, f"writes before the error are kept, none after it (money {money})")
    check(before != folder_digest(save), "the folder did change before the error")

# A syntax error stops the script before it starts: the folder stays untouched.
with tempfile.TemporaryDirectory() as save:
    run(["--save", save, "--script", "-"], "frames 1\n")
    before = folder_digest(save)
    r = run(["--save", save, "--script", "-"], "set money int 5\nbogus\n")
    check(r.returncode == 2 and folder_digest(save) == before, "a bad line anywhere: nothing runs, nothing is written")

# Dumps: one JSON object per line, sorted settings, the same output for the same input.
script = "dump scene\nframes 30\ndump settings\ndump battle\n"
a = run(["--time", "1767225600", "--script", "-"], script)
b = run(["--time", "1767225600", "--script", "-"], script)
lines = a.stdout.strip().splitlines()
check(a.returncode == 0 and len(lines) == 3, "three dumps, three lines")
objs = [json.loads(l) for l in lines]
check(list(objs[0]) == ["scene"] and "children" in objs[0]["scene"] and "global" in objs[0]["scene"], "dump scene")
keys = list(objs[1]["settings"])
check(keys == sorted(keys) and objs[1]["settings"].get("isInit") is True, "dump settings is sorted and typed")
check(list(objs[2]) == ["battle"], "dump battle")
check(a.stdout == b.stdout, "the same options and script print the same output")

# --help names every option and script line.
h = run(["--help"]).stdout
for word in ["--save", "--assets", "--time", "--date", "--script", "--frames", "--record", "--replay",
             "--autoplay", "frames N", "seconds S", "touch down", "tap X Y", "press NAME", "hold NAME",
             "release NAME", "key back", "background", "foreground", "set KEY", "dump settings", "battle P S",
             "quit"]:
    check(word in h, f"--help mentions {word}")

print(f"{len(failures)} failed" if failures else "all contract checks passed")
sys.exit(1 if failures else 0)
