#!/usr/bin/env python3
"""Runs the dialog scripts through the headless driver: each wins or loses a stage, presses every
button of the dialogs by name, and the dumps show which dialog is open and what was saved."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from simcheck import Checks  # noqa: E402

SIM, DIR = sys.argv[1], sys.argv[2]
checks = Checks(SIM, DIR)
failures = checks.failures
check = checks.check


def run(script):
    return checks.run(script, "--no-tutorials", "--time", "1767225600")


def scenes(dumps):
    return [d["scene"] for d in dumps if "scene" in d]


def dialogs(dumps):
    return [s["dialog"] for s in scenes(dumps)]


def settings(dumps):
    return [d["settings"] for d in dumps if "settings" in d]


def battles(dumps):
    return [d["battle"] for d in dumps if "battle" in d]


# Pause: the button, the back key and the background each open it; resume, the back key and quit
# close it; the sound switch is saved.
d = run("pause.txt")
if d:
    check(dialogs(d) == ["PauseLayer", None, "PauseLayer", None, "PauseLayer", None],
          f"pause: the dialog opens and closes from every source ({dialogs(d)})")
    check([s["paused"] for s in scenes(d)] == [True, False, True, False, True, False],
          "pause: the engine is paused exactly while the dialog is up")
    check(settings(d)[0]["sound"] is False, "pause: the sound switch is saved")
    check(scenes(d)[-1]["screen"] == "level select" and battles(d)[-1] is None,
          "pause: quit leaves the battle for the level select")

# The message box: shown on request, closed by a touch on it or anywhere.
d = run("info.txt")
if d:
    check(dialogs(d) == ["InfoLayer", None, None], f"info: shown, then closed by touches ({dialogs(d)})")

# Revive accepted: full health, 5 packs and 5 bombs more, the battle goes on.
d = run("revive.txt")
if d:
    check(dialogs(d) == ["ReviveLayer", None], f"revive: offered, then gone ({dialogs(d)})")
    before, after = battles(d)
    check(before["mainCar"]["nowBlood"] <= 0 and after["mainCar"]["nowBlood"] == after["mainCar"]["maxBlood"],
          "revive: the vehicle is back at full health")
    check(after["battleFrames"] > before["battleFrames"], "revive: the battle runs again")
    s = settings(d)[0]
    check((s["BloodNum"], s["BoomNum"]) == (6, 6), "revive: 5 health packs and 5 bombs added")

# Declined: the defeat dialog, at most 500 health saved, the refill, and the retry of the same stage.
d = run("lose.txt")
if d:
    check(dialogs(d) == ["ReviveLayer", "LoseLayer", None], f"defeat: revive offer, then the defeat ({dialogs(d)})")
    s1, s2 = settings(d)
    check(s1["nowBlood"] == 500, f"defeat: 500 health saved ({s1['nowBlood']})")
    check((s2["nowBlood"], s2["money"]) == (700, 700), "defeat: the refill sells 200 health for 300 money")
    check(s1.get("nextLittlePassIndex") == 1 and s1.get("starLevel_1_3") == 1, "defeat: no progress written (first-run values)")
    b = battles(d)[-1]
    check((b["passIndex"], b["littlePassIndex"], b["battleFrames"]) == (1, 3, 1), "defeat: retry plays 1-3 again")

d = run("lose_award.txt")
if d:
    check(dialogs(d) == ["LoseLayer", None], "defeat: the back key declines the offer; the prize-wheel icon leaves")
    check(scenes(d)[-1]["screen"] == "prize wheel" and battles(d)[-1] is None,
          "defeat: the prize-wheel icon opens the wheel")

# Won by the survival clock: the win is recorded at once; the play button plays the next stage, the
# others lead to the level select and the prize wheel.
for way in ("playBtn", "selectBtn", "awardItem"):
    d = run(f"win_{way}.txt")
    if not d:
        continue
    check(dialogs(d) == ["WinLayer", None], f"victory {way}: the dialog, then gone ({dialogs(d)})")
    s1, s2 = settings(d)
    check((s1["nextPassIndex"], s1["nextLittlePassIndex"], s1["littlePassIndex"]) == (1, 6, 6),
          f"victory {way}: the frontier moves to 1-6")
    check(s1["starLevel_1_5"] == 3 and s1["awardNum"] == 1, f"victory {way}: three stars and their spin")
    check((s2["nowBlood"], s2["money"]) == (800, 700), f"victory {way}: the refill")
    b = battles(d)[-1]
    if way == "selectBtn":
        check(scenes(d)[-1]["screen"] == "level select" and b is None, f"victory {way}: the level select")
        continue
    if way == "awardItem":
        check(scenes(d)[-1]["screen"] == "prize wheel" and b is None, f"victory {way}: the prize wheel")
        continue
    check((b["passIndex"], b["littlePassIndex"], b["battleFrames"]) == (1, 6, 1),
          f"victory {way}: the next battle is 1-6")

if failures:
    sys.exit("sim_dialogs: " + "; ".join(failures))
print("sim_dialogs: ok")
