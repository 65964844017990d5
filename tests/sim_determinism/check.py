#!/usr/bin/env python3
"""Determinism of the headless driver.

  check.py twice SIM DIR    fixed_battle.txt run twice prints the same bytes, and the sha256 of its last
                            `dump battle` line is the one in fixed_battle.sha256; the autoplay bot, run
                            twice on the same battle, plays it the same way.
  check.py replay SIM DIR   a session recorded with --record and played back with --replay ends in the
                            same `dump settings` and `dump battle`, bit for bit; also one the bot played.
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

CLOCK = ["--time", "1767225600", "--date", "2026-01-01"]
AUTOPLAY_FRAMES = "1500"


def fail(why):
    sys.exit("sim_determinism: " + why)


def run(sim, args, stdin=None):
    p = subprocess.run([sim] + CLOCK + args, input=stdin, capture_output=True, text=True, timeout=250)
    if p.returncode != 0:
        fail(f"travun-sim {' '.join(args)} exited with {p.returncode}: {p.stderr.strip()[-500:]}")
    return p.stdout


def lines(out, key):
    return [l for l in out.splitlines() if l.startswith('{"' + key + '"')]


class Saves:
    """A settings folder past the battle tutorial, made once and copied fresh for every run (a run
    writes to its folder, and each must start from the same bytes)."""

    def __init__(self, sim, tmp):
        self.tmp = tmp
        self.seed = os.path.join(tmp, "seed")
        self.count = 0
        run(sim, ["--save", self.seed, "--script", "-"], "set isGuiding1 bool false\n")

    def fresh(self):
        self.count += 1
        path = os.path.join(self.tmp, f"run{self.count}")
        shutil.copytree(self.seed, path)
        return path


def expected_hash(here):
    with open(os.path.join(here, "fixed_battle.sha256")) as f:
        return [l.strip() for l in f if l.strip() and not l.startswith("#")][0]


def twice(sim, here, saves):
    script = os.path.join(here, "fixed_battle.txt")
    first = run(sim, ["--save", saves.fresh(), "--script", script])
    second = run(sim, ["--save", saves.fresh(), "--script", script])
    if first != second:
        fail("two runs of fixed_battle.txt printed different output")
    battles = lines(first, "battle")
    if len(battles) != 2 or json.loads(battles[-1])["battle"] is None:
        fail(f"expected two battle dumps:\n{first}")
    got = hashlib.sha256(battles[-1].encode()).hexdigest()
    want = expected_hash(here)
    if got != want:
        fail(f"the battle ended differently: sha256 {got}, fixed_battle.sha256 has {want}\n"
             f"final dump: {battles[-1]}")

    bot = ["--script", script, "--autoplay", "--autoplay-frames", AUTOPLAY_FRAMES]
    first = run(sim, ["--save", saves.fresh()] + bot)
    second = run(sim, ["--save", saves.fresh()] + bot)
    if first != second or len(lines(first, "autoplay")) != 1:
        fail(f"two autoplay runs differ or give no summary:\n{first}\n---\n{second}")
    print("sim_determinism: twice: ok")


def replay(sim, here, saves):
    dumps = "dump settings\ndump battle\n"
    script = os.path.join(here, "fixed_battle.txt")
    rec = os.path.join(saves.tmp, "scripted.rec")
    recorded = run(sim, ["--save", saves.fresh(), "--record", rec, "--script", script])
    replayed = run(sim, ["--replay", rec, "--script", "-"], dumps)
    for key in ("settings", "battle"):
        a, b = lines(recorded, key)[-1], lines(replayed, key)[-1]
        if a != b:
            fail(f"replayed `dump {key}` differs from the recorded session's:\n{a}\n{b}")

    # The bot acts only through touches, so its session replays like a player's.
    rec = os.path.join(saves.tmp, "autoplay.rec")
    played = run(sim, ["--save", saves.fresh(), "--record", rec, "--script", script, "--autoplay",
                       "--autoplay-frames", AUTOPLAY_FRAMES])
    summary = json.loads(lines(played, "autoplay")[0])["autoplay"]
    battle = json.loads(lines(run(sim, ["--replay", rec, "--script", "-"], dumps), "battle")[-1])["battle"]
    pairs = {"kills": battle["killCount"], "shots": battle["shotsFired"],
             "battleFrames": battle["battleFrames"], "moneyEarned": battle["earnedMoney"],
             "health": battle["mainCar"]["nowBlood"]}
    for key, value in pairs.items():
        if summary[key] != value:
            fail(f"replaying the bot's session: {key} {value}, the bot reported {summary[key]}")
    if summary["shots"] == 0:
        fail(f"the bot never fired: {summary}")
    print("sim_determinism: replay: ok")


def main():
    mode, sim, here = sys.argv[1], sys.argv[2], sys.argv[3]
    with tempfile.TemporaryDirectory() as tmp:
        saves = Saves(sim, tmp)
        {"twice": twice, "replay": replay}[mode](sim, here, saves)


if __name__ == "__main__":
    main()
