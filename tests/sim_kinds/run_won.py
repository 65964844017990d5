#!/usr/bin/env python3
"""sim_kinds: one short headless battle per enemy kind (kind_*.txt), spawned by class name, that the
autoplay bot must win. A script's "# wave: N" line says how many of its spawns join the wave (a boss's
minions never do; by default all of them).

usage: run_won.py SIM DIR
"""
import glob
import json
import os
import re
import subprocess
import sys

TIME = "1767225600"
FRAME_LIMIT = 5400  # a minute and a half: the helicopter wanders, the minions come and go


def fail(why):
    sys.exit("sim_kinds: " + why)


def json_lines(out, key):
    return [json.loads(l)[key] for l in out.splitlines() if l.startswith('{"' + key + '"')]


def check(sim, path):
    name = os.path.basename(path)
    with open(path) as f:
        lines = f.read().splitlines()
    spawns = [l.split() for l in lines if l.split()[:1] == ["spawn"]]
    wave = len(spawns)
    for l in lines:
        m = re.match(r"#\s*wave:\s*(\d+)", l)
        if m:
            wave = int(m.group(1))
    p = subprocess.run([sim, "--time", TIME, "--no-tutorials", "--script", path, "--autoplay", "--autoplay-frames",
                        str(FRAME_LIMIT)], capture_output=True, text=True, timeout=280)
    if p.returncode != 0:
        fail(f"{name}: travun-sim exited with {p.returncode}: {p.stderr.strip()[-500:]}")
    before = json_lines(p.stdout, "battle")
    summaries = json_lines(p.stdout, "autoplay")
    if len(before) != 1 or before[0] is None or len(summaries) != 1:
        fail(f"{name}: expected one battle dump and one summary, got:\n{p.stdout}")
    b = before[0]
    kinds = sorted({s[1] for s in spawns})
    # A vehicle that drove in before the first spawn stopped the lanes is no part of the wave.
    present = sorted({e["class"] for e in b["enemies"] if not e["class"].startswith("Car_")})
    problems = []
    if present != kinds:
        problems.append(f"spawned {kinds}, in the battle {present}")
    if b["waveRemaining"] != wave or not b["lastWave"]:
        problems.append(f"waveRemaining {b['waveRemaining']} (lastWave {b['lastWave']}), expected {wave}")
    s = summaries[0]
    if s["result"] != "won" or not s["won"]:
        problems.append(f"result {s['result']}")
    if s["kills"] < wave:
        problems.append(f"{s['kills']} kills of {wave}")
    if not 0 < s["frames"] < FRAME_LIMIT:
        problems.append(f"{s['frames']} frames")
    if s["health"] <= 0:
        problems.append(f"health {s['health']}")
    if problems:
        fail(f"{name}: " + "; ".join(problems) + f"\n{json.dumps(s)}")
    print(f"sim_kinds: {name}: won in {s['frames']} frames, {s['kills']} kills, health {s['health']}")


def main():
    sim, here = sys.argv[1], sys.argv[2]
    scripts = sorted(glob.glob(os.path.join(here, "kind_*.txt")))
    if not scripts:
        fail("no scripts")
    for path in scripts:
        check(sim, path)
    print("sim_kinds: ok")


if __name__ == "__main__":
    main()
