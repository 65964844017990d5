#!/usr/bin/env python3
"""sim_autoplay_wins: in short battles of spawned riflemen (one plain stage, one mirrored) the bot,
touching the screen like a player, kills every one of them and the victory banner starts.

usage: run_autoplay.py SIM DIR
"""
import json
import os
import subprocess
import sys
import tempfile

TIME = "1767225600"
FRAME_LIMIT = 3600  # a minute of play is plenty for a handful of riflemen


def fail(why):
    sys.exit("sim_autoplay: " + why)


def run(sim, args, stdin=None):
    p = subprocess.run([sim, "--time", TIME] + args, input=stdin, capture_output=True, text=True, timeout=250)
    if p.returncode != 0:
        fail(f"travun-sim {' '.join(args)} exited with {p.returncode}: {p.stderr.strip()[-500:]}")
    return p.stdout


def json_lines(out, key):
    return [json.loads(l)[key] for l in out.splitlines() if l.startswith('{"' + key + '"')]


def check_battle(sim, here, script):
    path = os.path.join(here, script)
    with open(path) as f:
        spawned = sum(1 for line in f if line.split()[:1] == ["spawn"])
    # A player past the battle tutorial: there the enemies never fire and their deaths end no stage.
    out = run(sim, ["--no-tutorials", "--script", path, "--autoplay", "--autoplay-frames", str(FRAME_LIMIT)])
    before = json_lines(out, "battle")
    summaries = json_lines(out, "autoplay")
    if len(before) != 1 or before[0] is None or len(summaries) != 1:
        fail(f"{script}: expected one battle dump and one summary, got:\n{out}")
    if before[0]["tutorial"]:
        fail(f"{script}: the battle is the tutorial; --no-tutorials did not take")
    if len(before[0]["enemies"]) != spawned or not before[0]["lastWave"]:
        fail(f"{script}: {spawned} spawned enemies should make the last wave: {before[0]['enemies']}")
    s = summaries[0]
    problems = []
    if s["result"] != "won" or not s["won"]:
        problems.append(f"result {s['result']}")
    if s["kills"] < spawned:
        problems.append(f"{s['kills']} kills of {spawned}")
    if s["shots"] < s["kills"]:
        problems.append(f"{s['shots']} shots for {s['kills']} kills")
    if not 0 < s["frames"] < FRAME_LIMIT:
        problems.append(f"{s['frames']} frames")
    if s["health"] <= 0 or s["health"] > s["maxHealth"]:
        problems.append(f"health {s['health']} of {s['maxHealth']}")
    if s["moneyEarned"] <= 0:
        problems.append("no money earned")
    if s["missingWidgets"]:
        problems.append(f"buttons not found: {s['missingWidgets']}")
    if problems:
        fail(f"{script}: " + "; ".join(problems) + f"\n{json.dumps(s)}")
    print(f"sim_autoplay: {script}: won in {s['frames']} frames, {s['shots']} shots")


def check_spawn_errors(sim, tmp):
    # A kind the build does not have stops the script before it runs, naming the line.
    p = subprocess.run([sim, "--time", TIME, "--script", "-"],
                       input="battle 1 1\nspawn Enemy_Nobody 300 150\n", capture_output=True, text=True,
                       timeout=60)
    if p.returncode != 2 or "line 2" not in p.stderr or "Enemy_Nobody" not in p.stderr or p.stdout:
        fail(f"an unknown kind: status {p.returncode}, stderr {p.stderr.strip()!r}")
    for bad in ("spawn Enemy_New1_Animation 300", "spawn Enemy_New1_Animation x 150",
                "spawn Enemy_New1_Animation 300 99999"):
        p = subprocess.run([sim, "--time", TIME, "--script", "-"], input=bad + "\n", capture_output=True,
                           text=True, timeout=60)
        if p.returncode != 2 or "line 1" not in p.stderr:
            fail(f"'{bad}': status {p.returncode}, stderr {p.stderr.strip()!r}")


def check_real_stages(sim, tmp):
    # Two real stages played through their scripts: a fixed boss (1-3) and the survival stage (2-5).
    out = run(sim, ["--no-tutorials", "--save", os.path.join(tmp, "stages"), "--autoplay-stages", "1-3,2-5"])
    summaries = json_lines(out, "autoplay")
    total = json_lines(out, "autoplayStages")
    if [(s["pass"], s["stage"]) for s in summaries] != [(1, 3), (2, 5)] or total != [{"played": 2, "won": 2}]:
        fail(f"--autoplay-stages 1-3,2-5 should win both:\n{out}")
    script, survival = summaries
    # The boss stage: 43 enemies, every one a kill but a runner that blew up on the vehicle.
    if not 38 <= script["kills"] <= 43 or script["moneyEarned"] <= 0 or script["health"] <= 0:
        fail(f"stage 1-3: {json.dumps(script)}")
    # The survival stage is won by the clock: 60 s after its banner, and no infantry to kill.
    if survival["kills"] != 0 or survival["frames"] < 3600:
        fail(f"stage 2-5: {json.dumps(survival)}")
    print(f"sim_autoplay: stages 1-3 and 2-5 won in {script['frames']} and {survival['frames']} frames")


def main():
    sim, here = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        check_spawn_errors(sim, tmp)
        for script in ("short_battle_1_1.txt", "short_battle_1_2.txt"):
            check_battle(sim, here, script)
        check_real_stages(sim, tmp)
    print("sim_autoplay: ok")


if __name__ == "__main__":
    main()
