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
import subprocess
import sys
import tempfile

CLOCK = ["--time", "1767225600", "--date", "2026-01-01"]
# Every session starts from a fresh settings folder past the battle tutorial; a replay takes its clock
# and settings from the recording.
PAST_TUTORIAL = CLOCK + ["--no-tutorials"]
AUTOPLAY_FRAMES = "1500"


def fail(why):
    sys.exit("sim_determinism: " + why)


def run(sim, args, stdin=None):
    start = [] if "--replay" in args else PAST_TUTORIAL
    p = subprocess.run([sim] + start + args, input=stdin, capture_output=True, text=True, timeout=250)
    if p.returncode != 0:
        fail(f"travun-sim {' '.join(args)} exited with {p.returncode}: {p.stderr.strip()[-500:]}")
    return p.stdout


def lines(out, key):
    return [l for l in out.splitlines() if l.startswith('{"' + key + '"')]


def expected_hash(here):
    with open(os.path.join(here, "fixed_battle.sha256")) as f:
        return [l.strip() for l in f if l.strip() and not l.startswith("#")][0]


def twice(sim, here, tmp):
    script = os.path.join(here, "fixed_battle.txt")
    first = run(sim, ["--script", script])
    second = run(sim, ["--script", script])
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
    first = run(sim, bot)
    second = run(sim, bot)
    if first != second or len(lines(first, "autoplay")) != 1:
        fail(f"two autoplay runs differ or give no summary:\n{first}\n---\n{second}")
    print("sim_determinism: twice: ok")


def replay(sim, here, tmp):
    dumps = "dump settings\ndump battle\n"
    script = os.path.join(here, "fixed_battle.txt")
    rec = os.path.join(tmp, "scripted.rec")
    recorded = run(sim, ["--record", rec, "--script", script])
    replayed = run(sim, ["--replay", rec, "--script", "-"], dumps)
    for key in ("settings", "battle"):
        a, b = lines(recorded, key)[-1], lines(replayed, key)[-1]
        if a != b:
            fail(f"replayed `dump {key}` differs from the recorded session's:\n{a}\n{b}")

    # The bot acts only through touches, so its session replays like a player's.
    rec = os.path.join(tmp, "autoplay.rec")
    played = run(sim, ["--record", rec, "--script", script, "--autoplay", "--autoplay-frames", AUTOPLAY_FRAMES])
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
        {"twice": twice, "replay": replay}[mode](sim, here, tmp)


if __name__ == "__main__":
    main()
