#!/usr/bin/env bash
# Regenerates the stand-in music and sound effects under assets/sound1/ with sox: short, distinct
# synthetic tones (mono, 22050 Hz, low-quality Ogg Vorbis) so the game has something to play
# until real recordings replace them. Needs: apt-get install -y sox libsox-fmt-all
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)/assets/sound1"
bg="$root/bg"
fx="$root/sound"
mkdir -p "$bg" "$fx"

# sox with the shared output format; -R keeps the noise generators repeatable.
tone() {
    local out="$1"
    shift
    sox -R -V1 -n -r 22050 -c 1 -C 0 "$out" "$@"
}

# A run of notes "freq:seconds ..." on one wave form, each with a short fade so nothing clicks.
notes() {
    local out="$1" wave="$2"
    shift 2
    local parts=() n
    for n in "$@"; do
        local f="${n%%:*}" d="${n##*:}" part
        part="$(mktemp --suffix=.wav)"
        sox -R -V1 -n -r 22050 -c 1 "$part" synth "$d" "$wave" "$f" fade 0.005 "$d" 0.03 vol 0.5
        parts+=("$part")
    done
    sox -V1 "${parts[@]}" -C 0 "$out"
    rm -f "${parts[@]}"
}

# --- music: a few seconds each; three loop, lose.ogg plays once ---
notes "$bg/UIBg.ogg" triangle 262:0.4 330:0.4 392:0.4 523:0.4 392:0.4 330:0.4 294:0.4 349:0.4 440:0.4 349:0.4
notes "$bg/gameBg.ogg" square 110:0.25 110:0.25 165:0.25 110:0.25 131:0.25 110:0.25 147:0.25 165:0.25 \
    110:0.25 110:0.25 165:0.25 110:0.25 196:0.25 175:0.25 165:0.25 147:0.25
notes "$bg/bossBg.ogg" sawtooth 82:0.2 87:0.2 82:0.2 98:0.2 82:0.2 87:0.2 82:0.2 117:0.2 \
    82:0.2 87:0.2 82:0.2 98:0.2 78:0.2 82:0.2 73:0.2 69:0.2
notes "$bg/lose.ogg" sine 392:0.35 370:0.35 349:0.35 330:0.9

# --- guns: a noisy crack per shot and two clicks per reload, pitched by gun number ---
for gun in 1 4 5 6 8 10; do
    pitch=$((900 - gun * 50))
    tone "$fx/gunAttackSound_$gun.ogg" synth 0.12 square "$pitch" synth 0.12 whitenoise mix fade 0 0.12 0.1 vol 0.4
    notes "$fx/gunReloadSound_$gun.ogg" square "$((pitch * 2))":0.05 1:0.12 "$((pitch * 3))":0.06
done

# --- explosions, engines and alarms ---
tone "$fx/daZhaoExplode.ogg" synth 0.9 brownnoise fade 0 0.9 0.8 vol 0.8
tone "$fx/callDaZhao.ogg" synth 0.6 sine 300-1200 fade 0 0.6 0.1 vol 0.5
tone "$fx/planeFly.ogg" synth 1.2 pinknoise band 800 600 fade 0.3 1.2 0.5 vol 0.7
tone "$fx/zhishengji.ogg" synth 1.0 sawtooth 60 tremolo 12 90 vol 0.5
tone "$fx/beDeading.ogg" synth 1.0 sine 880 tremolo 3 100 vol 0.4
notes "$fx/warning.ogg" square 988:0.2 740:0.2 988:0.2 740:0.2
notes "$fx/se_ohno.ogg" sawtooth 330:0.15 247:0.3
tone "$fx/hit.ogg" synth 0.06 whitenoise fade 0 0.06 0.05 vol 0.5
notes "$fx/noBullet.ogg" square 200:0.04 1:0.06 200:0.04

# --- battle announcements ---
notes "$fx/go.ogg" square 523:0.12 784:0.25
notes "$fx/win.ogg" triangle 523:0.15 659:0.15 784:0.15 1047:0.5
notes "$fx/killLastOne.ogg" triangle 784:0.1 1047:0.3
notes "$fx/addBullet.ogg" sine 660:0.08 880:0.08
for k in 1 2 3 4 5 6; do
    run=()
    for ((i = 0; i < k; i++)); do run+=("$((440 + i * 110)):0.07"); done
    notes "$fx/MultiKill_${k}_BL.ogg" triangle "${run[@]}"
done

# --- menus: short blips, one pitch each ---
menu_pitch=(menu:600 menuCar:500 menuBullet:700 menuBlood:800 menuBack:400
    selectGun:900 selectGun0:950 selectGun1:1000 selectGun2:1050)
for entry in "${menu_pitch[@]}"; do
    name="${entry%%:*}" f="${entry##*:}"
    notes "$fx/$name.ogg" sine "$f":0.09
done

echo "wrote $(find "$bg" "$fx" -name '*.ogg' | wc -l) files, $(du -sh "$root" | cut -f1) in $root"
