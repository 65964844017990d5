#!/usr/bin/env python3
"""Runs the tutorial scripts through the headless driver from a fresh save (no --no-tutorials) and reads
the guide under way from `dump scene` and the flags from `dump settings`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from simcheck import Checks  # noqa: E402

SIM, DIR = sys.argv[1], sys.argv[2]
checks = Checks(SIM, DIR)
failures = checks.failures
check = checks.check


def run(script):
    return checks.run(script, "--time", "1767225600", timeout=280)


def step(scene):
    """(screen, what the guide shows, the battle's watcher) of one scene dump."""
    g = scene.get("guide")
    return (scene["screen"], g["shown"] if g else None, g.get("watcher") if g else None)


def flags(settings):
    return tuple(settings.get(k) for k in ("isGuiding1", "isGuiding2", "isGuiding3"))


# The whole way from the title through the three tutorials to ordinary battles, pressing only what is lit.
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
    # Then the arsenal's walk-through, each step lit in turn with the pauses between them dark.
    want += [
        ("arsenal", "guidePickGun", None),
        ("arsenal", None, None),
        ("arsenal", "guideBuy", None),
        ("arsenal", "guideUpgradeView", None),
        ("arsenal", "guideUnitL", None),
        ("arsenal", "guideUnitC", None),
        ("arsenal", "guideUnitR", None),
        ("arsenal", "guideAmmo", None),
        ("arsenal", "guideVehicle", None),
        ("arsenal", "guidePage0", None),
        ("arsenal", "guidePage1", None),
        ("arsenal", "guidePage2", None),
        ("arsenal", "guidePage3", None),
        ("arsenal", "guidePage3", None),
        ("arsenal", "guideBack", None),
        ("arsenal", "guideBack", None),
        ("level select", None, None),
        ("level select", "guideStage2", None),
    ]
    # Stage 2 as an ordinary battle after its loading screen, then stage 1 again.
    check(len(steps) == len(want) + 3, f"first run: {len(steps)} scene dumps")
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
    check(scenes[19]["global"]["guiding2"] is True and scenes[19]["global"]["guiding1"] is False,
          "first run: the game context holds the flags")

    # The arsenal's walk-through.
    arsenal = scenes[20:36]
    check(all(a["guide"] and a["guide"]["screen"] == "HelpGunScene" for a in arsenal),
          "first run: the arsenal is the guided one")
    check([a["guide"]["pageIndex"] for a in scenes[29:35]] == [0, 1, 2, 3, 3, -1],
          "first run: the pages turn on each touch, on the lit part, under the dark and anywhere, not on the back key")
    check(scenes[35]["guide"]["guideStep"] == 12 and scenes[35]["screen"] == "arsenal",
          "first run: the back key at the last step leaves nothing half done")
    check(s[3]["money"] >= 16000 and s[3]["gunCanUse0"] is False and s[3]["1_L"] == 1,
          f"first run: the walk-through's money there and gun 1 for sale ({s[3]['money']})")
    check(s[4]["money"] == s[3]["money"] - 12200, "first run: gun 1, three upgrades and ammunition bought")
    check((s[4]["gunCanUse0"], s[4]["gunEquip0"], s[4]["1_L"], s[4]["1_C"], s[4]["1_R"], s[4]["lastBulletNum0"]) ==
          (True, True, 2, 2, 2, 380), "first run: gun 1 owned, equipped, its units at level 2, 200 more rounds")
    check(flags(s[4]) == (False, True, False), f"first run: the flags wait for the back button ({flags(s[4])})")
    check(flags(s[5]) == (False, False, True), f"first run: the back button hands the tutorial on ({flags(s[5])})")

    # Stage 2 from its lit button: an ordinary battle, and an ordinary game's flags.
    check(scenes[-3]["screen"] in ("loading", "battle"), f"first run: stage 2 is on its way ({scenes[-3]['screen']})")
    check(step(scenes[-2]) == ("battle", None, None), f"first run: stage 2 is no guided battle ({step(scenes[-2])})")
    check(flags(s[6]) == (False, False, False), f"first run: the flags of an ordinary game ({flags(s[6])})")
    g = scenes[-2]["global"]
    check(not (g["guiding1"] or g["guiding2"] or g["guiding3"]), "first run: the game context has no tutorial pending")
    b = [x["battle"] for x in d if "battle" in x]
    check(b[0]["tutorial"] is False and (b[0]["passIndex"], b[0]["littlePassIndex"]) == (1, 2),
          "first run: stage 1-2 is played")
    check(b[1]["shotsFired"] > 0 and b[1]["battleFrames"] > b[0]["battleFrames"], "first run: stage 1-2 is fought")
    # Stage 1 again, as an ordinary battle this time.
    check(step(scenes[-1]) == ("battle", None, None), f"first run: stage 1-1 again, unguided ({step(scenes[-1])})")
    check(b[2]["tutorial"] is False and (b[2]["passIndex"], b[2]["littlePassIndex"]) == (1, 1),
          "first run: stage 1-1 is an ordinary battle")
    check(b[3]["shotsFired"] > 0 and b[3]["killCount"] >= 0 and b[3]["battleFrames"] > b[2]["battleFrames"],
          "first run: stage 1-1 is fought")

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
