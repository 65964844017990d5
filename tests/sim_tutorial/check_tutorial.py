#!/usr/bin/env python3
"""Runs the tutorial scripts through the headless driver from a fresh save (no --no-tutorials) and reads
the guide under way from `dump scene` and the flags from `dump settings`."""
import json
import os
import subprocess
import sys

SIM, DIR = sys.argv[1], sys.argv[2]
failures = []


def run(script):
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    r = subprocess.run([SIM, "--time", "1767225600", "--script", os.path.join(DIR, script)],
                       capture_output=True, text=True, timeout=280, env=env)
    if r.returncode != 0:
        failures.append(f"{script}: exit {r.returncode}: {r.stderr.strip()[-300:]}")
        return []
    return [json.loads(l) for l in r.stdout.splitlines() if l.startswith("{")]


def check(cond, what):
    print(("ok   " if cond else "FAIL ") + what)
    if not cond:
        failures.append(what)


def step(scene):
    """(screen, what the guide shows, the battle's watcher) of one scene dump."""
    g = scene.get("guide")
    return (scene["screen"], g["shown"] if g else None, g.get("watcher") if g else None)


def flags(settings):
    return tuple(settings.get(k) for k in ("isGuiding1", "isGuiding2", "isGuiding3"))


# The whole way from the title to the arsenal button, pressing only what is lit.
d = run("first_run.txt")
if d:
    steps = [step(x["scene"]) for x in d if "scene" in x]
    want = [
        ("title", None, None),
        ("level select", None, None),
        ("level select", "guideStage1", None),
        ("start", None, None),
        ("battle", None, 0),
        ("battle", "guideHealthBar", 0),
        ("battle", "guideAmmo", 0),
        ("battle", "guideVehicle", 0),
        ("battle", None, 1),
        ("battle", "guideAim", 2),
        ("battle", "guideFire", 3),
        ("battle", None, 4),
        ("battle", "guideReload", 5),
        ("battle", "guideBomb", 7),
        ("battle", None, 8),
        ("battle", "guideHealthPack", 9),
        ("battle", None, 10),
        ("battle", "guideFinish", 11),
        ("level select", None, None),
        ("level select", "guideArsenal", None),
    ]
    check(len(steps) == len(want), f"first run: {len(steps)} scene dumps")
    for i, (got, exp) in enumerate(zip(steps, want)):
        check(got == exp, f"first run: dump {i + 1} is {exp} ({got})")
    scenes = [x["scene"] for x in d if "scene" in x]
    check(all(s["guide"]["screen"] == "HelpMainScene" for s in scenes[4:18]), "first run: the battle is the guided one")
    check(scenes[17]["dialog"] == "WinLayer", "first run: the finishing guide lights the victory dialog")
    s = [x["settings"] for x in d if "settings" in x]
    check(flags(s[0]) == (True, False, False), f"first run: the flags are untouched until the dialog ({flags(s[0])})")
    check(s[0]["BloodNum"] == 0 and s[0]["BoomNum"] == 0, "first run: the bomb and the pack given were used")
    check(flags(s[1]) == (False, True, False), f"first run: the battle tutorial passes on ({flags(s[1])})")
    check(flags(s[2]) == (False, True, False), f"first run: the level select leaves the flags ({flags(s[2])})")
    check(scenes[-1]["global"]["guiding2"] is True and scenes[-1]["global"]["guiding1"] is False,
          "first run: the game context holds the flags")

# Left early through the pause dialog: the flag stays and the guided battle starts again.
d = run("left_early.txt")
if d:
    scenes = [x["scene"] for x in d if "scene" in x]
    check(scenes[0]["dialog"] == "PauseLayer", "left early: the back key pauses before the guide starts")
    check(step(scenes[1]) == ("level select", "guideStage1", None), f"left early: stage 1 lit again ({step(scenes[1])})")
    s = [x["settings"] for x in d if "settings" in x]
    check(flags(s[0]) == (True, False, False), f"left early: the flags are unchanged ({flags(s[0])})")
    check(step(scenes[2]) == ("battle", None, 0) and scenes[2]["guide"]["guideStep"] == -1,
          f"left early: the guided battle again from its beginning ({step(scenes[2])})")
    check(step(scenes[3]) == ("battle", "guideHealthBar", 0), f"left early: its first overlay ({step(scenes[3])})")

if failures:
    print(f"{len(failures)} failure(s)")
    sys.exit(1)
