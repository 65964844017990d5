#!/usr/bin/env python3
"""Runs the arsenal scripts through the headless driver and checks the money, the saved keys and the
screens they pass through, and that the gun bought is the one in hand in the next battle."""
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


def of(dumps, kind):
    return [d[kind] for d in dumps if kind in d]


d = run("earn_buy_battle.txt")
if d:
    saved, screens, battles = of(d, "settings"), [s["screen"] for s in of(d, "scene")], of(d, "battle")
    check(saved[0]["money"] >= 8000, f"the battle's kills take the money past gun 1's price ({saved[0]['money']})")
    check(not saved[0]["gunCanUse0"], "gun 1 is not owned before the arsenal")
    check(screens == ["level select", "arsenal", "level select", "battle"],
          f"level select, arsenal, level select, battle ({screens})")
    after = saved[1]
    check(after["gunCanUse0"] and after["gunEquip0"], "gun 1 is bought and equipped")
    check(after["money"] == saved[0]["money"] - 8000, f"its price is paid once ({after['money']})")
    check(after["selectGunIndex"] == 1, "it is the gun taken into battle")
    check(after["gunEquip9"], "the starting gun stays equipped beside it")
    b = battles[-1] if battles else None
    check(b is not None and b["gunNumber"] == 1, f"the next battle starts with gun 1 in hand ({b and b['gunNumber']})")
    check(b is not None and b["reserveAmmo"] == 180, "with its own reserve")

d = run("vehicle_back.txt")
if d:
    s = of(d, "settings")[0]
    check(s["H_level"] == 2 and s["blood"] == 1500, f"one armour level raises the maximum to 1500 ({s['blood']})")
    check(s["nowBlood"] == 900, f"one repair of two pressed in a frame: 700 + 200 ({s['nowBlood']})")
    check(s["money"] == 100, f"1900 - 1500 - 300 leaves 100 ({s['money']})")
    check(of(d, "scene")[-1]["screen"] == "level select", "the back key returns to the level select")

if failures:
    print(f"{len(failures)} failed")
    sys.exit(1)
