#!/usr/bin/env python3
"""The driver's contract: bad lines, unknown names and unreadable files exit 2 with a message naming the
line, and leave the settings folder exactly as it was at the error; --help names every option and
script line; dumps are one JSON object per line."""
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import zlib

SIM = sys.argv[1]
failures = []


def run(args, script=None):
    return subprocess.run([SIM] + args, input=script, capture_output=True, text=True, timeout=120)


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL", what)
    else:
        print("ok  ", what)


def folder_digest(path):
    h = hashlib.sha256()
    for name in sorted(os.listdir(path)):
        h.update(name.encode())
        with open(os.path.join(path, name), "rb") as f:
            h.update(f.read())
    return h.hexdigest()


# Error cases, as a table: script, the line number the message must name.
cases = [
    ("frames 2\nbogus 3\n", 2, "an unknown command"),
    ("frames x\n", 1, "frames without a number"),
    ("touch sideways 1 2\n", 1, "a bad touch phase"),
    ("set money int lots\n", 1, "a bad int value"),
    ("set money colour 3\n", 1, "a bad type"),
    ("dump everything\n", 1, "an unknown dump"),
    ("battle 5 1\n", 1, "a chapter out of range"),
    ("frames 1\n# fine\n\npress noSuchWidget\n", 4, "a name that matches nothing"),
    ("frames 1\nframes 9000000000000000000\n", 2, "more than a day of frames"),
    ("frames 99999999999999999999\n", 1, "an overflowing frame count"),
    ("frames -1\n", 1, "a negative frame count"),
    ("frames 10junk\n", 1, "a frame count with trailing junk"),
    ("seconds 1e30\n", 1, "more than a day of seconds"),
    ("seconds -2\n", 1, "negative seconds"),
    ("touch down 1e30 5\n", 1, "a touch far off any screen"),
    ("set money int 99999999999\n", 1, "an int beyond 32 bits"),
    ("buy sword\n", 1, "an unknown purchase"),
    ("buy ammo 11\n", 1, "a gun number out of range"),
    ("buy repair 2\n", 1, "a repair with an argument"),
    ("buy unit 1 X\n", 1, "an unknown gun unit"),
    ("buy part Q\n", 1, "an unknown vehicle part"),
    ("battle 1 3\nspawn Car_Armature2 -300 60 x\n", 2, "a vehicle lane that is no number"),
    ("battle 1 3\nspawn Car_Armature2 -300 60 10\n", 2, "a vehicle lane out of range"),
    ("battle 1 3\nspawn Car_Armature2 -300 60 1 2\n", 2, "a spawn with too many numbers"),
]
for script, line, what in cases:
    r = run(["--script", "-"], script)
    check(r.returncode == 2, f"{what}: exit status 2 (got {r.returncode})")
    check(f"line {line}" in r.stderr, f"{what}: the message names line {line}")

r = run(["--script", "/nonexistent/script.txt"])
check(r.returncode == 2 and "/nonexistent/script.txt" in r.stderr, "an unreadable script file: exit 2 naming it")
r = run(["--frames", "9000000000000000000"])
check(r.returncode == 2 and "--frames" in r.stderr, "--frames beyond a day: exit 2 naming the option")
r = run(["--frobnicate"])
check(r.returncode == 2, "an unknown option: exit 2")
r = run(["--date", "2026-13-40", "--frames", "1"])
check(r.returncode == 2, "a bad date: exit 2")
for date in ["2026-02-30", "2026-01-01x", "1969-12-31"]:
    r = run(["--date", date, "--frames", "1"])
    check(r.returncode == 2 and "--date" in r.stderr, f"--date {date}: exit 2 naming the option")
for t in ["253402300800", "-1", "12x"]:
    r = run(["--time", t, "--frames", "1"])
    check(r.returncode == 2 and "--time" in r.stderr, f"--time {t}: exit 2 naming the option")
r = run(["--time", "253402300799", "--date", "2026-02-28", "--frames", "1"])
check(r.returncode == 0, "the last second of the year 9999 is a time")

# Nothing is written to the settings folder after the error.
with tempfile.TemporaryDirectory() as save:
    r = run(["--save", save, "--script", "-"], "set money int 5\nframes 10\n")
    check(r.returncode == 0, "a good script runs")
    before = folder_digest(save)
    r = run(["--save", save, "--script", "-"], "frames 5\nset money int 9\npress noSuchWidget\nset money int 11\n")
    check(r.returncode == 2, "the failing run exits 2")
    r2 = run(["--save", save, "--script", "-"], "dump settings\n")
    money = json.loads(r2.stdout.strip().splitlines()[-1])["settings"]["money"]
    check(money == 9, f"writes before the error are kept, none after it (money {money})")
    check(before != folder_digest(save), "the folder did change before the error")

# A syntax error stops the script before it starts: the folder stays untouched.
with tempfile.TemporaryDirectory() as save:
    run(["--save", save, "--script", "-"], "frames 1\n")
    before = folder_digest(save)
    r = run(["--save", save, "--script", "-"], "set money int 5\nbogus\n")
    check(r.returncode == 2 and folder_digest(save) == before, "a bad line anywhere: nothing runs, nothing is written")

# Dumps: one JSON object per line, sorted settings, the same output for the same input.
script = "dump scene\nframes 30\ndump settings\ndump battle\n"
a = run(["--time", "1767225600", "--script", "-"], script)
b = run(["--time", "1767225600", "--script", "-"], script)
lines = a.stdout.strip().splitlines()
check(a.returncode == 0 and len(lines) == 3, "three dumps, three lines")
objs = [json.loads(l) for l in lines]
check(list(objs[0]) == ["scene"] and "children" in objs[0]["scene"] and "global" in objs[0]["scene"], "dump scene")
keys = list(objs[1]["settings"])
check(keys == sorted(keys) and objs[1]["settings"].get("isInit") is True, "dump settings is sorted and typed")
check(list(objs[2]) == ["battle"], "dump battle")
check(a.stdout == b.stdout, "the same options and script print the same output")

# --no-tutorials. The tutorial flags are read at launch, so a flag a script writes comes too late for the
# battles of its own run; the option writes all three before launch.
FLAGS = ("isGuiding1", "isGuiding2", "isGuiding3")


def dumps(args, script):
    r = run(args + ["--script", "-"], script)
    if r.returncode != 0:
        check(False, f"{' '.join(args)} exits {r.returncode}: {r.stderr.strip()[-200:]}")
    return {k: v for line in r.stdout.strip().splitlines() for k, v in json.loads(line).items()}


def recorded_settings(path):
    with open(path) as f:
        line = next(l for l in f if l.startswith("settings "))
    return json.loads(line[len("settings "):])


BATTLE = "battle 1 2\nframes 1\ndump battle\ndump settings\ndump scene\n"
with tempfile.TemporaryDirectory() as tmp:
    d = dumps([], BATTLE)
    check(d["battle"]["tutorial"] is True, "a fresh save's battle is the battle tutorial")
    check(d["scene"].get("guide", {}).get("screen") == "HelpMainScene" and d["scene"]["guide"]["watcher"] == 0,
          "dump scene: a fresh save's battle is the guided one, its guide not yet started")

    # The old way still works: a first run writes the flag, the next run's battles are past the tutorial.
    save = os.path.join(tmp, "two-runs")
    dumps(["--save", save], "set isGuiding1 bool false\n")
    check(dumps(["--save", save], BATTLE)["battle"]["tutorial"] is False,
          "a flag written by a first run leaves the tutorial behind for the next run")

    d = dumps(["--no-tutorials"], BATTLE)
    check(d["battle"]["tutorial"] is False, "--no-tutorials: the battle of the same run is no tutorial")
    check("guide" in d["scene"] and d["scene"]["guide"] is None, "--no-tutorials: dump scene shows no guide")
    check(all(d["settings"][k] is False for k in FLAGS), "--no-tutorials: the three flags are saved false")
    check(not any(d["scene"]["global"][g] for g in ("guiding1", "guiding2", "guiding3")),
          "--no-tutorials: the game context has no tutorial pending")
    check(d["settings"]["isInit"] is True and d["settings"]["selectGunIndex"] == 10 and
          d["settings"]["gunEquip9"] is True, "--no-tutorials on a fresh save: the first run's values are there")

    # On a save with progress only the three flags change.
    save = os.path.join(tmp, "progress")
    dumps(["--save", save], "set money int 777\nset isGuiding3 bool true\n")
    before = dumps(["--save", save], "dump settings\n")["settings"]
    after = dumps(["--save", save, "--no-tutorials"], "dump settings\n")["settings"]
    check(after == dict(before, **{k: False for k in FLAGS}), "--no-tutorials keeps a save's progress")

    # A recording starts from the settings the flags were written to, so its replay needs no option.
    rec = os.path.join(tmp, "past.rec")
    script = "battle 1 2\nseconds 2\ntouch down 400 240\ntouch move 300 200\ntouch up 300 200\nseconds 1\n"
    end = "dump settings\ndump battle\n"
    recorded = dumps(["--no-tutorials", "--record", rec], script + end)
    check(all(recorded_settings(rec)[k] == ["bool", False] for k in FLAGS),
          "a recording made with --no-tutorials starts with the flags false")
    replayed = dumps(["--replay", rec], end)
    check(replayed == recorded and replayed["battle"]["tutorial"] is False,
          "its replay ends where the recorded session ended, past the tutorial")
    check(dumps(["--replay", rec, "--no-tutorials"], end) == recorded,
          "replaying it with --no-tutorials changes nothing")

    # A recording that starts with a tutorial pending plays only as recorded.
    rec = os.path.join(tmp, "tutorial.rec")
    dumps(["--record", rec], "frames 5\n")
    save = os.path.join(tmp, "untouched")
    dumps(["--save", save], "set money int 5\n")
    digest = folder_digest(save)
    r = run(["--save", save, "--replay", rec, "--no-tutorials", "--frames", "1"])
    check(r.returncode == 2 and "--no-tutorials" in r.stderr and not r.stdout,
          "--no-tutorials over a recording of a tutorial: exit 2 naming the option")
    check(folder_digest(save) == digest, "... and the settings folder is left as it was")

# Hostile recordings, each with a valid checksum: refused at once with exit 2 and a message naming the
# recording's line, before a single value reaches the settings folder.
def sealed(body, count):
    return body + f"end {count} {zlib.crc32(body.encode()) & 0xffffffff:08x}\n"


def head(version="1", time="1767225600", settings='{"money":["int",5]}'):
    return f"travun-recording {version}\ntime {time}\ndate 2026-01-01\nsettings {settings}\n"


DEEP = '{"money":' + "[" * 1000000 + "]" * 1000000 + "}"
bad_recordings = [
    (sealed(head(settings=DEEP), 0), 4, "a settings line nested a million deep"),
    (sealed(head() + "@9000000000000000000 key back\n", 9000000000000000000), 5, "a huge event frame"),
    (sealed(head() + "@1 frames 9000000000000000000\n", 1), 5, "a huge recorded frames line"),
    (sealed(head() + "@0 frames 5184000\n@0 frames 5184000\n", 0), 6, "recorded frames past a day in all"),
    (sealed(head(), 9000000000000000000), 5, "a huge end count"),
    (sealed(head(), -1), 5, "a negative end count"),
    (sealed(head() + "@10 key back\n", 9), 6, "an end count below the last event"),
    (sealed(head(version="1junk"), 0), 1, "a version with trailing junk"),
    (sealed(head(time=""), 0), 2, "an empty time"),
    (sealed(head(time="99999999999999999999"), 0), 2, "an overflowing time"),
    (sealed(head(settings='{"a":["int",1],"money":["int",99999999999]}'), 0), 4, "an int beyond 32 bits"),
    (sealed(head(settings='{"a":["int",1],"money":["int","x"]}'), 0), 4, "an int that is text"),
    (sealed(head(settings='{"a":["int",1],"money":["bool","x"]}'), 0), 4, "a bool that is text"),
    (sealed(head(settings='{"a":["int",1],"money":["float","x"]}'), 0), 4, "a float that is text"),
    (sealed(head(settings='{"a":["int",1],"money":["string",5]}'), 0), 4, "a string that is a number"),
]
with tempfile.TemporaryDirectory() as tmp:
    save = os.path.join(tmp, "save")
    run(["--save", save, "--script", "-"], "set money int 3\n")
    digest = folder_digest(save)
    rec = os.path.join(tmp, "bad.rec")
    for text, line, what in bad_recordings:
        with open(rec, "w") as f:
            f.write(text)
        try:
            r = run(["--save", save, "--replay", rec])
        except subprocess.TimeoutExpired:
            check(False, f"{what}: the replay ends")
            continue
        check(r.returncode == 2 and f"line {line}:" in r.stderr and rec in r.stderr,
              f"{what}: exit 2 naming the recording's line {line} (got {r.returncode}: {r.stderr.strip()[:200]})")
        check(folder_digest(save) == digest, f"{what}: the settings folder is left as it was")

# buy: a purchase by the arsenal's rules; a refused one changes nothing and is no error. It is recorded.
with tempfile.TemporaryDirectory() as tmp:
    save = os.path.join(tmp, "shop")
    d = dumps(["--save", save], "set money int 350\nset nowBlood int 100\nbuy repair\nbuy repair\n"
              "buy gun 1\ndump settings\n")["settings"]
    check(d["money"] == 50 and d["nowBlood"] == 300, f"buy repair pays 300 for 200 health once ({d['money']})")
    check(d["gunCanUse0"] is False, "a gun too dear is not bought")
    rec = os.path.join(tmp, "shop.rec")
    recorded = dumps(["--record", rec], "set money int 9000\nframes 2\nbuy gun 1\nbuy ammo 1\ndump settings\n")
    with open(rec) as f:
        lines = f.read().splitlines()
    check("@2 buy gun 1" in lines and "@2 buy ammo 1" in lines, "buy lines are recorded")
    bought = recorded["settings"]
    check(bought["gunCanUse0"] is True and bought["money"] == 800 and bought["lastBulletNum0"] == 380,
          "buy gun 1 owns it for 8000, buy ammo 1 adds 200 rounds to its 180 for 200")
    check(dumps(["--replay", rec], "dump settings\n") == recorded, "a recording with purchases replays them")

# Vehicles: spawned by class name in a lane, dumped with their pattern beside the lanes' timers; the
# lane is recorded and replayed.
with tempfile.TemporaryDirectory() as tmp:
    rec = os.path.join(tmp, "vehicles.rec")
    script = "battle 1 3\nframes 1\nspawn Car_Armature2 -300 60 1\nspawn Car_Armature9 800 45 3\nframes 30\n"
    d = dumps(["--no-tutorials", "--record", rec], script + "dump battle\n")["battle"]
    cars = d["vehicles"]
    check([c["class"] for c in cars] == ["Car_Armature2", "Car_Armature9"], "dump battle lists the vehicles")
    check(cars[0]["pattern"] in ("move6", "move1") and cars[0]["speed"] == 4 and cars[0]["x"] == -180,
          "a vehicle from the left drives its pattern at 4 a frame")
    check(cars[1]["pattern"] == "move2" and cars[1]["state"] == 0, "the convoy bike of an inner row turns back later")
    waves = d["vehicleWaves"]
    check(waves["laneCooldown"][1] in (250, 400) and waves["laneCooldown"][0] == 750,
          "each vehicle wrote its lane's wait (the convoy bike always lane 0)")
    check(all(k in waves for k in ("carFrames", "laneFrames1", "laneFrames2", "carY1", "carBag")),
          "dump battle shows the lanes' counters")
    check(d["enemies"][0]["class"] == "Car_Armature2", "vehicles stay in the enemies list too")
    with open(rec) as f:
        check(any(l.rstrip().endswith("spawn Car_Armature9 800 45 3") for l in f), "the lane is recorded")
    check(dumps(["--replay", rec], "dump battle\n")["battle"] == d, "... and replayed")

# --trace-saves: the folder as opened, then each change once the store has it, one JSON line each.
with tempfile.TemporaryDirectory() as tmp:
    save = os.path.join(tmp, "traced")
    r = run(["--save", save, "--trace-saves", "--script", "-"],
            "set money int 5\nset money int 5\nset money int 6\ndump settings\nframes 3\n")
    objs = [json.loads(l) for l in r.stdout.splitlines()]
    check(r.returncode == 0 and objs[0] == {"opened": {}}, "--trace-saves on a fresh folder opens empty")
    saved = [o["saved"] for o in objs if "saved" in o]
    check(len(saved) >= 1 and saved[0].get("isInit") is True, "the first run's values come in one line")
    check({"money": 5} in saved and {"money": 6} in saved and len([c for c in saved if "money" in c]) == 3,
          "each change is printed once; writing the same value again prints nothing")
    check(all(list(o) in (["opened"], ["saved"], ["settings"]) for o in objs), "every line is one JSON object")
    final = next(o["settings"] for o in objs if "settings" in o)
    r = run(["--save", save, "--trace-saves", "--script", "-"], "dump settings\n")
    objs = [json.loads(l) for l in r.stdout.splitlines()]
    check(objs[0] == {"opened": final}, "reopened, the opened line is the folder as the last run left it")
    check(objs[-1] == {"settings": final}, "... and a run that changes nothing prints no saved line")

# The level script: `battle P S` plays the stage's own waves; dump battle shows the wave timer, what the
# script placed, its lanes and bags, and every health bar.
d = dumps(["--no-tutorials"], "battle 1 2\nframes 600\ndump battle\n")["battle"]
check(d["waveIndex"] == 3 and d["scriptSpawned"] == 4 and d["scriptSkipped"] == 0,
      f"by frame 600 the banner has played and wave 2 is out ({d['waveIndex']}, {d['scriptSpawned']})")
check(d["waveTimerLimit"] == 1200 and d["waveTimerRunning"] and 0 < d["waveFrames"] < 1200,
      "the wave timer runs to chapter 1's long limit")
check(len(d["laneBags"]["laneBag"]) == 4 and sum(132 + 13 * i - y for i, y in enumerate(d["laneYs"])) == 4,
      "four lanes drawn from the bag, each lowered by one")
check(all(k in d["laneBags"] for k in ("laneBag3", "laneBag4")) and len(d["laneYs2"]) == 4, "every bag is shown")
foot = [e for e in d["enemies"] if e["class"] == "Enemy_New1_Animation"]
check(len(foot) == 4 and all(e["bar"] == {"visible": False, "fill": 100} for e in foot),
      "each enemy's bar is dumped, hidden and full until hit")
check(d["bossBar"] is None, "no boss bar without a boss")
d = dumps(["--no-tutorials"], "battle 1 3\nspawn Enemy_New21_Animation 300 150 1\nframes 30\ndump battle\n")
bar = d["battle"]["bossBar"]
check(bar is not None and bar["layersTotal"] == 1 and bar["percent"] == 100, f"the boss bar is dumped: {bar}")

# --help names every option and script line.
h = run(["--help"]).stdout
for word in ["--save", "--assets", "--time", "--date", "--script", "--frames", "--record", "--replay",
             "--no-tutorials", "--autoplay", "--autoplay-stages", "frames N", "seconds S", "touch down", "tap X Y", "press NAME",
             "hold NAME", "release NAME", "key back", "background", "foreground", "set KEY", "dump settings",
             "battle P S", "quit", "--trace-saves", "buy ammo G", "spawn KIND X Y", "spawn CAR X Y [LANE]",
             "info N"]:
    check(word in h, f"--help mentions {word}")

print(f"{len(failures)} failed" if failures else "all contract checks passed")
sys.exit(1 if failures else 0)
