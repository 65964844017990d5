#!/usr/bin/env bash
# Peak resident memory of a ten-minute headless battle (36,000 frames) and whether it keeps growing.
#
#   tools/battle_memory.sh [TRAVUN_SIM [FRAMES]]
#
# Without TRAVUN_SIM it builds one in build/release (no sanitizers: their shadow memory would swamp
# the game's own). The battle is stage 1-1 of a player past the tutorial: every five seconds a wave of
# riflemen walks into a kill zone where the gun, its fire button held, shoots them down, so enemies,
# shots, explosions, coins and the riflemen's fire at the vehicle come and go for the whole run; one
# rifleman far from the zone keeps the stage from being won, and a health pack every 20 s keeps the
# vehicle alive. Resident memory is sampled from /proc fifty times a second. It "grows" when the last
# quarter of the run sits more than 5 % (and 1 MB) above the second quarter: start-up and the first
# waves may allocate, a steady battle must not.
set -euo pipefail
cd "$(dirname "$0")/.."

sim=${1:-}
frames=${2:-36000}
if [ -z "$sim" ]; then
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAVUN_TESTS=OFF >/dev/null
    cmake --build build/release --target travun-sim -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
    sim=build/release/hosts/sim/travun-sim
fi
[ -x "$sim" ] || { echo "battle_memory: no travun-sim at $sim" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The battle script, for a player past the battle tutorial (the tutorial's riflemen never fire): the
# crosshair is dragged from the middle (400, 240) to (313, 186), onto the bodies of the riflemen who
# stop at x 320..340, the fire button (730, 65) is held with finger 1, and a wave of three comes every
# 300 frames.
{
    echo "set BloodNum int 100"
    echo "battle 1 1"
    echo "spawn Enemy_New1_Animation 40 330"
    echo "frames 60"
    echo "touch down 300 240"
    echo "touch move 271 222"
    echo "touch move 242 204"
    echo "touch up 242 204"
    echo "touch down 730 65 1"
    waves=$(((frames - 60) / 300))
    for ((i = 0; i < waves; i++)); do
        echo "spawn Enemy_New1_Animation 320 $((140 + (i % 4) * 3))"
        echo "spawn Enemy_New1_Animation 330 $((150 - (i % 3) * 4))"
        echo "spawn Enemy_New1_Animation 340 $((144 + (i % 5) * 2))"
        echo "frames 300"
        # A health pack now and then, so that the vehicle lives through the whole run.
        [ $((i % 4)) -eq 3 ] && echo "press bloodBtn"
    done
    echo "frames $((frames - 60 - waves * 300))"
    echo "touch up 730 65 1"
    echo "frames 1"
    echo "dump battle"
} >"$tmp/battle.txt"

# Under /usr/bin/time -v where there is one: its peak is exact, the samples may miss the last moments.
timer=()
[ -x /usr/bin/time ] && timer=(/usr/bin/time -v -o "$tmp/time.txt")
start=$(date +%s.%N)
"${timer[@]}" "$sim" --no-tutorials --time 1767225600 --date 2026-01-01 --script "$tmp/battle.txt" \
    >"$tmp/out.txt" 2>"$tmp/err.txt" &
waiter=$!
pid=$waiter
if [ ${#timer[@]} -gt 0 ]; then
    pid=""
    while [ -z "$pid" ] && kill -0 "$waiter" 2>/dev/null; do pid=$(pgrep -P "$waiter" | head -1 || true); done
fi
: >"$tmp/samples"
while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; do
    if status=$(cat "/proc/$pid/status" 2>/dev/null); then
        rss=$(awk '/^VmRSS:/ {print $2}' <<<"$status")
        hwm=$(awk '/^VmHWM:/ {print $2}' <<<"$status")
        [ -n "$rss" ] && echo "$(date +%s.%N) $rss $hwm" >>"$tmp/samples"
    fi
    sleep 0.02
done
status=0
wait "$waiter" || status=$?
end=$(date +%s.%N)
if [ "$status" -ne 0 ]; then
    echo "battle_memory: travun-sim failed ($status):" >&2
    tail -5 "$tmp/err.txt" >&2
    exit 1
fi

python3 - "$tmp/samples" "$tmp/out.txt" "$start" "$end" "$frames" "$tmp/time.txt" <<'EOF'
import json
import os
import re
import statistics
import sys

samples_file, out_file, start, end, frames, time_file = sys.argv[1:7]
start, end, frames = float(start), float(end), int(frames)
rows = [tuple(float(x) for x in l.split()) for l in open(samples_file) if len(l.split()) == 3]
if len(rows) < 8:
    sys.exit("battle_memory: too few samples (the run was too short to judge)")
battle = [json.loads(l)["battle"] for l in open(out_file) if l.startswith('{"battle"')][-1]
mb = lambda kb: kb / 1024.0
n = len(rows)
q2 = statistics.median(r[1] for r in rows[n // 4:n // 2])
q4 = statistics.median(r[1] for r in rows[3 * n // 4:])
peak = max(r[2] for r in rows)
if os.path.exists(time_file):
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", open(time_file).read())
    if m:
        peak = max(peak, float(m.group(1)))
grows = q4 > q2 * 1.05 and q4 - q2 > 1024
car = battle["mainCar"]
print(f"battle_memory: {frames} frames in {end - start:.1f} s, {battle['killCount']} kills, "
      f"{battle['shotsFired']} shots, {len(battle['enemies'])} enemies left, "
      f"vehicle health {car['nowBlood'] if car else 'n/a'}")
print(f"battle_memory: peak resident {mb(peak):.1f} MB; resident {mb(rows[0][1]):.1f} MB at the start, "
      f"{mb(q2):.1f} MB in the second quarter, {mb(q4):.1f} MB in the last quarter")
print("battle_memory: " + ("GROWS" if grows else "steady (does not grow)"))
sys.exit(1 if grows else 0)
EOF
