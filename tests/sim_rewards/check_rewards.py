#!/usr/bin/env python3
"""Runs the daily-reward and prize-wheel scripts through the headless driver: the daily calendar over a
row of dates given with --date (one save folder across the runs), and the wheel's draws, read from the
dumps."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from simcheck import Checks  # noqa: E402

SIM, DIR = sys.argv[1], sys.argv[2]
checks = Checks(SIM, DIR)
failures = checks.failures
check = checks.check


def run(script, date, save=None, tutorials=False):
    options = ["--date", date] + (["--save", save] if save else []) + ([] if tutorials else ["--no-tutorials"])
    return checks.run(script, *options, label=f"{script} on {date}")


def scenes(d):
    return [x["scene"] for x in d if "scene" in x]


def settings(d):
    return [x["settings"] for x in d if "settings" in x]


# The title's daily dialog: it keeps the touch beside it, pays day 1 and lets the title go on.
d = run("daily_collect.txt", "2026-01-31")
if d:
    sc = scenes(d)
    check([s["dialog"] for s in sc] == ["MeiRiJiangLiLayer", "MeiRiJiangLiLayer", None, None],
          f"daily: the dialog is up until closed ({[s['dialog'] for s in sc]})")
    check([s["screen"] for s in sc] == ["title", "title", "title", "level select"],
          f"daily: a touch beside the dialog stays on the title ({[s['screen'] for s in sc]})")
    s = settings(d)[0]
    check((s.get("continue"), s.get("money"), s.get("year"), s.get("month"), s.get("day")) == (1, 500, 2026, 1, 31),
          "daily: day 1 pays 500 and stores the date")

# The calendar over dates: one save folder, one run a date. Each row: date, dialog up, run after.
with tempfile.TemporaryDirectory() as save:
    rows = [("2026-01-31", True, 1, "first day"),
            ("2026-01-31", False, 1, "same day again"),
            ("2026-02-01", True, 2, "31 January to 1 February"),
            ("2026-02-02", True, 3, "next day"),
            ("2026-02-05", True, 1, "a gap"),
            ("2026-02-03", True, 1, "a clock set back"),
            ("2026-02-04", True, 2, "the day after"),
            ("2026-02-28", True, 1, "a gap"),
            ("2026-03-01", True, 2, "28 February to 1 March"),
            ("2026-03-02", True, 3, "next day"),
            ("2026-03-03", True, 4, "next day"),
            ("2026-03-04", True, 5, "day 5"),
            ("2026-03-05", True, 6, "day 6"),
            ("2026-03-06", True, 7, "day 7"),
            ("2026-03-07", True, 1, "after day 7, day 1 again"),
            ("2024-02-28", True, 1, "a clock set back by years"),
            ("2024-03-01", True, 2, "28 February to 1 March in a leap year"),
            ("2024-12-31", True, 1, "a gap"),
            ("2025-01-01", True, 2, "31 December to 1 January"),
            ("2025-01-30", True, 1, "a gap"),
            ("2025-02-01", True, 1, "30 January to 1 February starts again"),
            ("9999-12-31", True, 1, "far in the future"),
            ("1970-01-01", True, 1, "set back to the clock's first day")]
    before = None
    for date, offered, day, why in rows:
        d = run("daily_collect.txt" if offered else "daily_look.txt", date, save)
        if not d:
            continue
        sc = scenes(d)
        check((sc[0]["dialog"] == "MeiRiJiangLiLayer") == offered, f"daily {date}: dialog {'up' if offered else 'not up'} ({why})")
        s = settings(d)[-1]
        check(s.get("continue") == day, f"daily {date}: run at day {day} ({why}; {s.get('continue')})")
        if day == 5 and before:
            check((s["BoomNum"] - before["BoomNum"], s["BloodNum"] - before["BloodNum"],
                   s["awardNum"] - before["awardNum"]) == (4, 4, 10), "daily: day 5 pays 4 bombs, 4 packs, 10 spins")
        before = s

# The wheel: every prize is in the save the moment it is drawn.
d = run("wheel.txt", "2026-03-01")
if d:
    sc = scenes(d)
    st = settings(d)
    check(sc[0]["screen"] == "prize wheel" and sc[0]["dialog"] is None, "wheel: reached from the level select")
    s0, s1, s2, s3 = st
    check((s1["awardNum"], s1["shaluzhi"]) == (11, 100), "wheel: two presses in a frame take one spin and 2 points")
    paid = [s1.get("money", 0) - s0.get("money", 0), s1.get("BloodNum", 0) - s0.get("BloodNum", 0),
            s1.get("BoomNum", 0) - s0.get("BoomNum", 0)]
    check(paid in ([1000, 0, 0], [3000, 0, 0], [0, 1, 0], [0, 0, 2]), f"wheel: the single prize is paid when drawn ({paid})")
    check(s1.get("gunCanUse8") is False and s2.get("gunCanUse8") is True,
          "wheel: the meter's gun (index 8, gunCanUse8) is given at 100 points")
    check(all(s2.get(f"gunCanUse{i}") == s1.get(f"gunCanUse{i}") for i in range(10) if i != 8),
          "wheel: no other gun changes")
    check((s3["awardNum"], s3["shaluzhi"]) == (1, 120), "wheel: the ten-draw takes ten spins and 20 points")
    money = s3.get("money", 0) - s2.get("money", 0)
    packs = s3.get("BloodNum", 0) - s2.get("BloodNum", 0)
    bombs = s3.get("BoomNum", 0) - s2.get("BoomNum", 0)
    check(packs + bombs // 2 + money // 1000 >= 10 and money % 1000 == 0 and bombs % 2 == 0,
          f"wheel: ten prizes paid when drawn (money {money}, packs {packs}, bombs {bombs})")
    check(sc[-1]["screen"] == "level select", "wheel: back leads to the level select")

d = run("wheel_few.txt", "2026-03-01")
if d:
    st = settings(d)
    check(st[0]["awardNum"] == 9 and st[0].get("shaluzhi", 0) == 0, "wheel: 9 spins, no ten-draw")
    check(st[1]["awardNum"] == 0 and st[1].get("shaluzhi", 0) == 0, "wheel: 0 spins, no draw")
    check(scenes(d)[0]["screen"] == "level select", "wheel: the back key leaves when no draw runs")

for f in failures:
    print("FAIL " + f)
if failures:
    print(f"{len(failures)} failed")
    sys.exit(1)
