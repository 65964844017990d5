#!/usr/bin/env python3
"""sim_kill: SIGKILL travun-sim at random moments of battles that earn money and of shopping that spends
it, then reopen the same save folder. With --trace-saves the driver prints every change after the store
has taken it, so whatever was printed before the kill is acknowledged: the reopened folder must hold it.
Only the last, unprinted step may have gone further, and then only forward: a battle's money never
falls and a purchase's never rises.

usage: kill_test.py SIM [--seed N] [--kills N]
"""
import argparse
import json
import os
import random
import re
import signal
import subprocess
import sys
import tempfile

TIME = "1767225600"
START_MONEY = 10_000_000  # enough to shop through the whole test
STAGES = (1, 2, 5)  # plain, mirrored and double pay
# Keys that only ever rise; a kill may leave one ahead of what was printed, never behind.
RISING = ("H_level", "W_level", "L_level", "gunCanUse0", "gunCanUse3", "gunCanUse4")
# What the step a kill cut short may have written beyond the last line printed, by kind of run.
STEP_KEYS = {
    "battle": re.compile(r"money|BloodNum|BoomNum|nowBlood|lastBulletNum\d+|(last|little)?[pP]assIndex|"
                         r"next(Little)?PassIndex|selectGunIndex|starLevel_\d+_\d+"),
    "shop": re.compile(r"money|nowBlood|blood|lastBulletNum\d+|gunCanUse\d+|gunEquip\d+|[HWL]_level|\d+_[LCR]"),
}


class Failure(Exception):
    pass


def battle_script(rng):
    lines = [f"battle 1 {rng.choice(STAGES)}"]
    for _ in range(rng.randint(8, 14)):
        lines.append(f"spawn Enemy_New1_Animation {rng.randint(250, 450)} {rng.randint(130, 170)}")
    return "\n".join(lines) + "\n"


def shop_script(rng):
    lines = []
    for _ in range(rng.randint(60, 120)):
        pick = rng.random()
        if pick < 0.35:
            lines += ["set nowBlood int 100", "buy repair"]
        elif pick < 0.7:
            lines += ["set lastBulletNum5 int 0", "buy ammo 6"]
        elif pick < 0.8:
            lines.append(f"buy gun {rng.choice((1, 4, 5))}")
        elif pick < 0.9:
            lines.append(f"buy part {rng.choice('HWL')}")
        else:
            lines.append(f"buy unit {rng.choice((1, 4, 5))} {rng.choice('LCR')}")
    return "\n".join(lines) + "\n"


class Run:
    """One travun-sim process with --trace-saves: its opened state and the changes it acknowledged."""

    def __init__(self, sim, save, script, autoplay, kill_after):
        args = [sim, "--time", TIME, "--save", save, "--no-tutorials", "--trace-saves", "--script", "-"]
        if autoplay:
            args += ["--autoplay", "--autoplay-frames", "3000"]
        self.opened = None
        self.saved = []  # each printed change, in order
        self.killed = False
        p = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             text=True, bufsize=1)
        p.stdin.write(script)
        p.stdin.close()
        for line in p.stdout:
            self.take(line)
            if kill_after is not None and len(self.saved) >= kill_after and not self.killed:
                p.send_signal(signal.SIGKILL)
                self.killed = True
        # What was already in the pipe when the kill landed was printed after its write returned, too.
        p.wait(timeout=120)
        if not self.killed and p.returncode != 0:
            raise Failure(f"travun-sim exited {p.returncode} unkilled")
        if self.opened is None:
            raise Failure("no opened line before the first change")

    def take(self, line):
        if line.startswith('{"opened"'):
            self.opened = json.loads(line)["opened"]
        elif line.startswith('{"saved"'):
            self.saved.append(json.loads(line)["saved"])


def check_reopened(opened, acked, kind, killed, label):
    """The reopened folder against everything acknowledged before it was closed or killed."""
    for key, value in acked.items():
        if key not in opened:
            raise Failure(f"{label}: {key} was saved as {value!r} and is gone")
        now = opened[key]
        if now == value:
            continue
        if not killed or not STEP_KEYS[kind].fullmatch(key):
            raise Failure(f"{label}: {key} was saved as {value!r} and reopens as {now!r}")
        if key == "money" and (now < value if kind == "battle" else now > value):
            raise Failure(f"{label}: money went back from the saved {value} to {now} ({kind})")
        if key in RISING and now < value:
            raise Failure(f"{label}: {key} fell from the saved {value!r} to {now!r}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sim")
    ap.add_argument("--seed", type=int, default=20260101)
    ap.add_argument("--kills", type=int, default=32)
    a = ap.parse_args()
    rng = random.Random(a.seed)
    with tempfile.TemporaryDirectory() as tmp:
        save = os.path.join(tmp, "save")
        # The first run makes the first-run values and the purse.
        first = Run(a.sim, save, f"set money int {START_MONEY}\n", False, None)
        acked = dict(first.opened)
        for change in first.saved:
            acked.update(change)
        if acked.get("money") != START_MONEY:
            raise Failure(f"the first run saved money {acked.get('money')}")
        kills = runs = earned = spent = 0
        last = ("setup", False)
        while kills < a.kills:
            runs += 1
            if runs > 4 * a.kills:
                raise Failure(f"only {kills} kills in {runs} runs")
            kind = "battle" if rng.random() < 0.6 else "shop"
            script = battle_script(rng) if kind == "battle" else shop_script(rng)
            # Kill after a seeded number of acknowledged changes: the launch's, then a battle's coins or
            # the purchases. Past the run's end there is no kill.
            kill_after = rng.randint(1, 16) if kind == "battle" else rng.randint(1, 150)
            run = Run(a.sim, save, script, kind == "battle", kill_after)
            label = f"run {runs} (after {last[0]}{', killed' if last[1] else ''})"
            check_reopened(run.opened, acked, last[0], last[1], label)
            acked = dict(run.opened)
            before = acked.get("money", 0)
            for change in run.saved:
                if "money" in change:
                    m = change["money"]
                    if kind == "battle" and m < acked.get("money", 0):
                        raise Failure(f"run {runs}: a battle printed money falling to {m}")
                    if kind == "shop" and m > acked.get("money", 0):
                        raise Failure(f"run {runs}: shopping printed money rising to {m}")
                acked.update(change)
            if kind == "battle":
                earned += acked["money"] - before
            else:
                spent += before - acked["money"]
            kills += run.killed
            last = (kind, run.killed)
        final = Run(a.sim, save, "dump settings\n", False, None)
        check_reopened(final.opened, acked, last[0], last[1], "the last reopen")
        if earned <= 0 or spent <= 0:
            raise Failure(f"the runs must both earn and spend (earned {earned}, spent {spent})")
        print(f"sim_kill: {kills} kills in {runs} runs (seed {a.seed}); earned {earned}, spent {spent}; "
              "every acknowledged value reopened")


if __name__ == "__main__":
    try:
        main()
    except Failure as e:
        sys.exit(f"sim_kill: {e}")
