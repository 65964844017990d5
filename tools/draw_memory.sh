#!/usr/bin/env bash
# Peak resident memory of the desktop program drawing the busiest battle (stage 4-6 with its boss
# and a crowd of the chapter's infantry), with the software renderer and with the accelerated one,
# and of the headless driver playing the same script (the game without any graphics stack).
#
#   tools/draw_memory.sh [BUILD_DIR]     (default build/release; needs xvfb-run and /usr/bin/time)
#
# The headless figure is the game's own memory apart from pictures (nodes, rigs, sounds, code);
# bench_battle_draw's picture_MB is what the renderer holds for pictures. What the desktop program
# holds beyond both is SDL's and the system's graphics stack.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# SHOTS=DIR also saves each run's screen after its 20 s as DIR/<mode>.png.
script() { # screenshot file or ""
    echo "set isGuiding1 bool false"
    echo "set lastPassIndex int 4"
    echo "set littlePassIndex int 6"
    echo "battle 4 6"
    echo "frames 120"
    echo "spawn Enemy_New29_Animation 600 200"
    for i in $(seq 0 33); do
        kinds=(Enemy_New1_Animation Enemy_New3_Animation Enemy_New10_Animation Enemy_New14_Animation
               Enemy_New16_Animation Enemy_New17_Animation Enemy_New18_Animation Enemy_New12_Animation)
        echo "spawn ${kinds[$((i % 8))]} $((120 + (i * 37) % 340)) $((120 + (i * 53) % 200))"
    done
    echo "touch down 730 65 1"
    echo "seconds 20"
    if [ -n "$1" ]; then echo "screenshot $1"; fi
    echo "touch up 730 65 1"
    echo "quit"
}
peak() { awk '/Maximum resident set size/ {printf "%.1f", $6 / 1024}' "$1"; }
for mode in software accelerated; do
    script "${SHOTS:+$SHOTS/$mode.png}" >"$tmp/script.txt"
    # The timer inside xvfb-run, so that it measures the program and not the X server.
    xvfb-run -a -s "-screen 0 800x480x24" /usr/bin/time -v -o "$tmp/time_$mode.txt" \
        "$build/hosts/desktop/travun" "--$mode" --save "$tmp/save_$mode" --config "$tmp/config_$mode" \
        --time 1767225600 --date 2026-01-01 --script "$tmp/script.txt" >"$tmp/out_$mode.txt" 2>&1 || true
    echo "draw_memory: travun --$mode: peak resident $(peak "$tmp/time_$mode.txt") MB"
done
script "" >"$tmp/sim.txt"
/usr/bin/time -v -o "$tmp/time_sim.txt" "$build/hosts/sim/travun-sim" --save "$tmp/save_sim" \
    --time 1767225600 --date 2026-01-01 --script "$tmp/sim.txt" >"$tmp/out_sim.txt" 2>&1 || true
echo "draw_memory: travun-sim (no graphics): peak resident $(peak "$tmp/time_sim.txt") MB"
