#!/usr/bin/env python3
"""Checks the `dump battle` line of a stage-1-2 battle run for 600 frames (read from stdin)."""
import json
import sys


def fail(why):
    sys.exit("sim_battle: " + why)


lines = [l for l in sys.stdin.read().splitlines() if l.startswith('{"battle"')]
if not lines:
    fail("no battle dump in the output")
b = json.loads(lines[-1])["battle"]
if b is None:
    fail("no live battle")

# By frame 600 the start banner and the first wave's banner have played, and the script's wave 2 of
# stage 1-2, four riflemen, has just come; the enemy vehicles drive from the start.
expected = {"passIndex": 1, "littlePassIndex": 2, "isMirror": True, "mirrored": True, "battleFrames": 600,
            "shotsFired": 0, "winFrames": 0, "lastWave": False, "waveIndex": 3, "waveRemaining": 4,
            "enemiesLeft": 49}
for key, value in expected.items():
    if b.get(key) != value:
        fail(f"{key} is {b.get(key)!r}, expected {value!r}")
infantry = [e for e in b["enemies"] if not e["class"].startswith("Car_")]
if [e["class"] for e in infantry] != ["Enemy_New1_Animation"] * 4:
    fail(f"wave 2 should be four riflemen: {infantry}")
lanes = {132 + 13 * i for i in range(8)}
heights = [e["y"] for e in infantry]
if len(set(heights)) != 4 or not set(heights) <= lanes:
    fail(f"the riflemen should walk on four different lanes: {heights}")
if not 0 < b["waveFrames"] < 600:
    fail(f"waveFrames {b['waveFrames']}")

for key in ("enemiesLeft", "killCount", "waveRemaining", "waveIndex", "earnedMoney", "money", "bossBloodBase"):
    if not isinstance(b.get(key), (int, float)):
        fail(f"{key} missing")
if len(b["enemyBloodTable"]) != 19 or len(b["bgSpeeds"]) != 10:
    fail("tables have the wrong length")
if b["bgSpeeds"][0] != 6 or b["bgSpeed"] != 1:
    fail(f"background speeds {b['bgSpeeds']} / {b['bgSpeed']}")
if b["crosshair"] != {"x": 400, "y": 240}:
    fail(f"crosshair at {b['crosshair']}")
if (b["gun"]["x"], b["gun"]["y"]) != (536, 100):
    fail(f"gun at {b['gun']}")
if not b["touchListener"]:
    fail("the gun has risen but nobody listens to touches")
car = b["mainCar"]
if car is not None:
    for key in ("nowBlood", "maxBlood", "state", "isWudi", "x", "y"):
        if key not in car:
            fail(f"mainCar.{key} missing")
    if car["x"] <= 500:
        fail(f"the vehicle has not arrived: x {car['x']}")
print("sim_battle: ok")
