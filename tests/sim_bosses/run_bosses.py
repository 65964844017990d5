#!/usr/bin/env python3
"""sim_bosses: each boss (boss_*.txt) in the headless driver. Without the bot, after ten seconds every
boss shows in `dump battle` with its flag, bar, phase and what it has launched; with the bot and the
strongest gun the battle is won.

usage: run_bosses.py SIM DIR
"""
import json
import os
import subprocess
import sys

TIME = "1767225600"
FRAME_LIMIT = 7200
BOSS_KEYS = {"flag", "barSegments", "phase", "bar", "launched"}
LAYERS = {"Enemy_New21_Animation": 1, "Enemy_New22_Animation": 2, "Enemy_New23_Animation": 2,
          "Enemy_New30_Animation": 1, "Enemy_New31_Animation": 1}


def fail(why):
    sys.exit("sim_bosses: " + why)


def run(sim, args, stdin=None):
    p = subprocess.run([sim, "--time", TIME, "--no-tutorials"] + args, input=stdin, capture_output=True,
                       text=True, timeout=280)
    if p.returncode != 0:
        fail(f"travun-sim {' '.join(args)} exited with {p.returncode}: {p.stderr.strip()[-800:]}")
    return p.stdout


def json_lines(out, key):
    return [json.loads(line)[key] for line in out.splitlines() if line.startswith('{"' + key + '"')]


def check_dump(sim, name, lines):
    spawned = [l.split()[1] for l in lines if l.split()[:1] == ["spawn"]]
    dumps = json_lines(run(sim, ["--script", "-"], "\n".join(lines + ["seconds 10", "dump battle"]) + "\n"),
                       "battle")
    if len(dumps) != 1 or dumps[0] is None:
        fail(f"{name}: expected one battle dump")
    bosses = [e for e in dumps[0]["enemies"] if "boss" in e]
    if sorted(e["class"] for e in bosses) != sorted(spawned):
        fail(f"{name}: the spawned {spawned} should all show as bosses: {dumps[0]['enemies']}")
    launched = 0
    for e in bosses:
        b = e["boss"]
        if not BOSS_KEYS <= set(b):
            fail(f"{name}: a boss's dump lacks {sorted(BOSS_KEYS - set(b))}: {b}")
        if not b["flag"] or b["barSegments"] != LAYERS[e["class"]]:
            fail(f"{name}: a flagged {e['class']} has a bar of {LAYERS[e['class']]} layers: {b}")
        if b["bar"] is None or b["bar"]["layersTotal"] != LAYERS[e["class"]] or not 0 < b["bar"]["percent"] <= 100:
            fail(f"{name}: {e['class']} should show on its bar: {b}")
        if e["state"] != 0 or b["phase"] == 0:
            fail(f"{name}: {e['class']} should be in an attack phase ten seconds in: {e}")
        launched += len(b["launched"])
    if launched == 0:
        fail(f"{name}: ten seconds in, the bosses have launched nothing: {bosses}")


def check_won(sim, name, path):
    out = run(sim, ["--script", path, "--autoplay", "--autoplay-frames", str(FRAME_LIMIT)])
    summaries = json_lines(out, "autoplay")
    if len(summaries) != 1:
        fail(f"{name}: expected one summary, got:\n{out[-2000:]}")
    s = summaries[0]
    with open(path) as f:
        wave = sum(1 for l in f if l.split()[:1] == ["spawn"])
    if s["result"] != "won" or not s["won"] or s["kills"] < wave or s["health"] <= 0 or s["moneyEarned"] <= 0:
        fail(f"{name}: the bot should win against the boss: {json.dumps(s)}")
    print(f"sim_bosses: {name}: won in {s['frames']} frames, {s['shots']} shots, health {s['health']}")


def main():
    sim, here = sys.argv[1], sys.argv[2]
    scripts = sorted(f for f in os.listdir(here) if f.startswith("boss_") and f.endswith(".txt"))
    if not scripts:
        fail("no boss scripts")
    for script in scripts:
        path = os.path.join(here, script)
        with open(path) as f:
            lines = [l.rstrip("\n") for l in f if l.strip() and not l.startswith("#")]
        check_dump(sim, script, lines)
        check_won(sim, script, path)


if __name__ == "__main__":
    main()
