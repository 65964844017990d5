#!/usr/bin/env python3
"""sim_kinds: each enemy kind in the headless driver. Spawned by class name, every live enemy shows in
`dump battle` with its kind, state, position, health and attack phase; the autoplay bot wins a short
battle of each kind; and without the bot the kinds do what sets them apart (the rammer's second
phase, the chain truck's slow-down, the runner's blast on the vehicle).

usage: run_kinds.py SIM DIR
"""
import json
import os
import subprocess
import sys

TIME = "1767225600"
FRAME_LIMIT = 3600
ENEMY_KEYS = {"class", "x", "y", "z", "state", "maxBlood", "hurtBlood", "attackPhase", "attackCount"}


def fail(why):
    sys.exit("sim_kinds: " + why)


def run(sim, args, stdin=None):
    p = subprocess.run([sim, "--time", TIME, "--no-tutorials"] + args, input=stdin, capture_output=True,
                       text=True, timeout=280)
    if p.returncode != 0:
        fail(f"travun-sim {' '.join(args)} exited with {p.returncode}: {p.stderr.strip()[-500:]}")
    return p.stdout


def json_lines(out, key):
    return [json.loads(line)[key] for line in out.splitlines() if line.startswith('{"' + key + '"')]


def check_autoplay(sim, here, script):
    path = os.path.join(here, script)
    with open(path) as f:
        spawned = [line.split()[1] for line in f if line.split()[:1] == ["spawn"]]
    out = run(sim, ["--script", path, "--autoplay", "--autoplay-frames", str(FRAME_LIMIT)])
    dumps, summaries = json_lines(out, "battle"), json_lines(out, "autoplay")
    if len(dumps) != 1 or dumps[0] is None or len(summaries) != 1:
        fail(f"{script}: expected one battle dump and one summary, got:\n{out}")
    # A vehicle that drove in before the first spawn stopped the lanes is no part of the wave.
    enemies = [e for e in dumps[0]["enemies"] if not e.get("class", "").startswith("Car_")]
    if [e.get("class") for e in enemies] != spawned or not dumps[0]["lastWave"]:
        fail(f"{script}: the spawned {spawned} should be the live enemies of the last wave: {enemies}")
    for e in enemies:
        if not ENEMY_KEYS <= set(e):
            fail(f"{script}: an enemy's dump lacks {sorted(ENEMY_KEYS - set(e))}: {e}")
        if e["state"] != 0 or e["maxBlood"] <= 0 or e["hurtBlood"] != 0 or e["attackPhase"] != 0:
            fail(f"{script}: a fresh enemy should be entering, whole and not attacking: {e}")
    s = summaries[0]
    problems = []
    if s["result"] != "won" or not s["won"]:
        problems.append(f"result {s['result']}")
    # A boss's minions never join the wave and may crash into the vehicle instead of being shot: a
    # script's "# wave: N" line says how many of its spawns must be killed.
    wave = len(spawned)
    with open(path) as f:
        for line in f:
            if line.startswith("# wave:"):
                wave = int(line.split(":", 1)[1])
    if s["kills"] < wave:
        problems.append(f"{s['kills']} kills of {wave}")
    if not 0 < s["frames"] < FRAME_LIMIT:
        problems.append(f"{s['frames']} frames")
    if s["health"] <= 0:
        problems.append(f"health {s['health']}")
    if s["moneyEarned"] <= 0:
        problems.append("no money earned")
    if problems:
        fail(f"{script}: " + "; ".join(problems) + f"\n{json.dumps(s)}")
    print(f"sim_kinds: {script}: won in {s['frames']} frames, {s['shots']} shots")


def foot(b):
    # The driver's own enemies; a vehicle that drove in before the first spawn is none of them.
    return [e for e in b["enemies"] if not e.get("class", "").startswith("Car_")]


def dumps_of(sim, lines):
    return json_lines(run(sim, ["--script", "-"], "\n".join(lines) + "\n"), "battle")


def check_rammer_phases(sim):
    # He crosses his line after about 100 frames; his bursts last 301 frames, then he rushes.
    d = dumps_of(sim, ["battle 1 1", "seconds 2", "spawn Enemy_New3_Animation 300 150", "frames 130",
                       "dump battle", "frames 300", "dump battle"])
    phases = [(foot(b)[0]["state"], foot(b)[0]["attackPhase"]) for b in d if foot(b)]
    if phases != [(0, 1), (0, 2)]:
        fail(f"the rammer should burst and then rush while still entering: (state, phase) {phases}")


def check_chain_slows_the_field(sim):
    d = dumps_of(sim, ["battle 1 1", "seconds 2", "dump battle", "spawn Enemy_New4_Animation 420 175",
                       "seconds 5", "dump battle"])
    before, after = d[0], d[1]
    truck = foot(after)[0]
    if truck["attackPhase"] != 1 or truck["state"] != 0:
        fail(f"the chain truck should have its chain out, still entering: {truck}")
    if not after["bgSpeed"] > before["bgSpeed"]:
        fail(f"the chain should slow the field: bgSpeed {before['bgSpeed']} then {after['bgSpeed']}")
    if after["mainCar"]["nowBlood"] != before["mainCar"]["nowBlood"]:
        fail("the chain truck never fires")


def check_runner_blast(sim):
    d = dumps_of(sim, ["battle 1 1", "seconds 2", "dump battle", "spawn Enemy_New14_Animation 1000 150",
                       "seconds 6", "dump battle"])
    before, after = d[0], d[1]
    problems = []
    if foot(after):
        problems.append(f"still listed: {after['enemies']}")
    if after["mainCar"]["nowBlood"] != before["mainCar"]["nowBlood"] - 30:
        problems.append(f"vehicle health {before['mainCar']['nowBlood']} -> {after['mainCar']['nowBlood']}")
    if after["killCount"] != before["killCount"]:
        problems.append("its blast counted as a kill")
    if after["enemiesLeft"] != before["enemiesLeft"] - 1:
        problems.append(f"enemies left {before['enemiesLeft']} -> {after['enemiesLeft']}")
    if after["earnedMoney"] <= before["earnedMoney"]:
        problems.append("its coins were not paid")
    if after["waveRemaining"] != 0:
        problems.append(f"the last wave still counts {after['waveRemaining']}")
    if problems:
        fail("the runner's blast on the vehicle: " + "; ".join(problems))


def main():
    sim, here = sys.argv[1], sys.argv[2]
    for script in sorted(f for f in os.listdir(here) if f.startswith("kind_") and f.endswith(".txt")):
        check_autoplay(sim, here, script)
    check_rammer_phases(sim)
    check_chain_slows_the_field(sim)
    check_runner_blast(sim)
    print("sim_kinds: ok")


if __name__ == "__main__":
    main()
