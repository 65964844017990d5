#!/usr/bin/env python3
"""Renders the game's sounds from the editable sources in art/sound/.

  make_sounds.py effect RECIPE OUT.ogg
      RECIPE (art/sound/effects/*.fx) lists sox layers, mixed and levelled into one Ogg Vorbis file:
        # comment
        layer [at SECONDS] [gain DB]: <sox effects on silence, e.g. synth 0.2 pinknoise lowpass 900>
        post: <sox effects on the mix>
        loudness: <target RMS in dBFS, default -18>
  make_sounds.py music SOURCE OUT.ogg --soundfont FILE.sf2
      SOURCE (art/sound/music/*.notes) is a small note text, written out as MIDI and rendered with
      fluidsynth; the format is described at the top of each source and in parse_notes below.

Needs sox (with Ogg Vorbis output) and fluidsynth on the PATH; Python's standard library only.
"""

import math
import os
import re
import struct
import subprocess
import sys
import tempfile

RATE = 44100
PEAK_LIMIT = 0.89  # about -1 dBFS: headroom so the Vorbis encoder never clips
WORK = ["-e", "floating-point", "-b", "32"]  # intermediate files keep their overs


def strip_comment(line):
    """'#' opens a comment at the start of a line or after a space; inside a word it is a sharp."""
    return re.sub(r"(^|\s)#.*$", "", line)


def sox(*args):
    subprocess.run(["sox", "-V1", *args], check=True)


def stats(path):
    """Peak amplitude, RMS amplitude and length in seconds of an audio file."""
    out = subprocess.run(["sox", path, "-n", "stat"], check=True, capture_output=True, text=True).stderr
    def field(name):
        m = re.search(re.escape(name) + r":\s*(-?[0-9.]+)", out)
        return float(m.group(1)) if m else 0.0
    peak = max(abs(field("Maximum amplitude")), abs(field("Minimum amplitude")))
    return peak, field("RMS     amplitude"), field("Length (seconds)")


def level_and_encode(src, out, loudness_db, channels):
    """Brings src to the target RMS without letting its peak pass the limit, and writes Ogg Vorbis."""
    peak, rms, _ = stats(src)
    if peak <= 0 or rms <= 0:
        raise SystemExit(f"make_sounds: {out}: rendered silence")
    gain = min(10 ** (loudness_db / 20) / rms, PEAK_LIMIT / peak)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    tmp = out + ".part.ogg"
    sox(src, "--comment", "", "-r", str(RATE), "-c", str(channels), "-C", "4", tmp,
        "vol", f"{gain:.6f}", "rate", "-v", str(RATE))
    os.replace(tmp, out)


# ---- effects -------------------------------------------------------------------------------------

LAYER = re.compile(r"^layer(?:\s+at\s+(?P<at>[0-9.]+))?(?:\s+gain\s+(?P<gain>-?[0-9.]+))?\s*:\s*(?P<fx>.+)$")


def parse_recipe(path):
    layers, post, loudness = [], [], -18.0
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = strip_comment(raw).strip()
            if not line:
                continue
            m = LAYER.match(line)
            if m:
                layers.append((float(m["at"] or 0), float(m["gain"] or 0), m["fx"].split()))
            elif line.startswith("post:"):
                post += line[5:].split()
            elif line.startswith("loudness:"):
                loudness = float(line[9:])
            else:
                raise SystemExit(f"{path}:{number}: cannot read '{line}'")
    if not layers:
        raise SystemExit(f"{path}: no layer")
    return layers, post, loudness


def make_effect(recipe, out):
    layers, post, loudness = parse_recipe(recipe)
    with tempfile.TemporaryDirectory() as tmp:
        parts = []
        for i, (at, gain, fx) in enumerate(layers):
            part = os.path.join(tmp, f"layer{i}.wav")
            # -R: the noise generators repeat from run to run.
            sox("-R", "-n", "-r", str(RATE), "-c", "1", *WORK, part, *fx, "pad", str(at), "0",
                "vol", f"{gain}dB")
            parts.append(part)
        mix = os.path.join(tmp, "mix.wav")
        if len(parts) == 1:
            sox(parts[0], *WORK, mix, *post)
        else:
            inputs = [a for p in parts for a in ("-v", "1", p)]
            sox("-m", *inputs, *WORK, mix, *post)
        level_and_encode(mix, out, loudness, 1)


# ---- music ---------------------------------------------------------------------------------------

NOTE_NAMES = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
DRUMS = {"kick": 36, "snare": 38, "rim": 37, "clap": 39, "hat": 42, "openhat": 46, "pedal": 44,
         "crash": 49, "ride": 51, "tomlo": 45, "tommid": 47, "tomhi": 50, "timpani": 47}
PITCH = re.compile(r"^([a-g])([#b]?)(-?[0-9])$")


def pitch_of(token, where):
    t = token.lower()
    if t in DRUMS:
        return DRUMS[t]
    if t.isdigit():
        return int(t)
    m = PITCH.match(t)
    if not m:
        raise SystemExit(f"{where}: unknown pitch '{token}'")
    shift = {"#": 1, "b": -1, "": 0}[m[2]]
    return 12 * (int(m[3]) + 1) + NOTE_NAMES[m[1]] + shift


def beats_of(text, where):
    try:
        if "/" in text:
            a, b = text.split("/")
            return float(a) / float(b)
        return float(text)
    except (ValueError, ZeroDivisionError):
        raise SystemExit(f"{where}: bad length '{text}'")


def parse_notes(path):
    """The note format, one statement per line, '#' starts a comment:
         tempo BPM                     beats per minute (a beat is a quarter note)
         loop yes|no                   a loop folds its reverb tail back onto its start
         loudness DB                   target RMS in dBFS (default -20)
         track NAME program P [channel C] [velocity V]    starts a track (channel 9 is percussion)
         [*N] TOKEN TOKEN ...          notes of the current track, the line repeated N times
       A token is PITCH[+PITCH...][:BEATS][!VELOCITY]: pitches as c4, f#3, bb2, a MIDI number or a drum
       name (kick snare hat ...); 'r' is a rest; BEATS like 1, 0.5 or 1/3 (default: the last one);
       '|' bar lines are ignored."""
    song = {"tempo": 100.0, "loop": True, "loudness": -20.0, "tracks": []}
    track = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            where = f"{path}:{number}"
            words = strip_comment(raw).split()
            if not words:
                continue
            head = words[0].lower()
            if head == "tempo":
                song["tempo"] = float(words[1])
            elif head == "loop":
                song["loop"] = words[1].lower() == "yes"
            elif head == "loudness":
                song["loudness"] = float(words[1])
            elif head == "track":
                opts = dict(zip(words[2::2], words[3::2]))
                track = {"name": words[1], "program": int(opts.get("program", 0)),
                         "channel": int(opts.get("channel", len(song["tracks"]))),
                         "velocity": int(opts.get("velocity", 90)), "events": [], "beats": 0.0,
                         "length": 1.0}
                song["tracks"].append(track)
            else:
                if track is None:
                    raise SystemExit(f"{where}: notes before any track")
                repeat = 1
                if words[0].startswith("*"):
                    repeat = int(words[0][1:])
                    words = words[1:]
                for _ in range(repeat):
                    for token in words:
                        if token == "|":
                            continue
                        add_token(track, token, where)
    if not song["tracks"]:
        raise SystemExit(f"{path}: no track")
    return song


def add_token(track, token, where):
    velocity = track["velocity"]
    if "!" in token:
        token, v = token.split("!", 1)
        velocity = max(1, min(127, int(v)))
    if ":" in token:
        token, b = token.split(":", 1)
        track["length"] = beats_of(b, where)
    length = track["length"]
    if token.lower() != "r":
        for p in token.split("+"):
            track["events"].append((track["beats"], length, pitch_of(p, where), velocity))
    track["beats"] += length


def varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def write_midi(song, path, ticks_per_beat=480):
    def chunk(kind, data):
        return kind + struct.pack(">I", len(data)) + data

    tempo_us = int(round(60_000_000 / song["tempo"]))
    tracks = [varlen(0) + b"\xff\x51\x03" + tempo_us.to_bytes(3, "big") + varlen(0) + b"\xff\x2f\x00"]
    for t in song["tracks"]:
        ch = t["channel"] & 0x0F
        timed = []  # (tick, order, bytes): note-offs sort before note-ons at the same tick
        for start, length, pitch, vel in t["events"]:
            on = int(round(start * ticks_per_beat))
            off = max(on + 1, int(round((start + length) * ticks_per_beat)) - 1)
            timed.append((on, 1, bytes([0x90 | ch, pitch & 0x7F, vel])))
            timed.append((off, 0, bytes([0x80 | ch, pitch & 0x7F, 0])))
        timed.sort(key=lambda e: (e[0], e[1]))
        data = bytearray(varlen(0) + bytes([0xC0 | ch, t["program"] & 0x7F]))
        data += varlen(0) + bytes([0xB0 | ch, 7, 110])  # channel volume
        now = 0
        for tick, _, msg in timed:
            data += varlen(tick - now) + msg
            now = tick
        data += varlen(0) + b"\xff\x2f\x00"
        tracks.append(bytes(data))
    header = struct.pack(">HHH", 1, len(tracks), ticks_per_beat)
    with open(path, "wb") as f:
        f.write(chunk(b"MThd", header) + b"".join(chunk(b"MTrk", t) for t in tracks))


def make_music(source, out, soundfont):
    song = parse_notes(source)
    lengths = {t["name"]: t["beats"] for t in song["tracks"]}
    if song["loop"] and len(set(lengths.values())) > 1:
        # Tracks of a loop that end apart drift out of step on every repeat.
        raise SystemExit(f"{source}: the tracks of a loop differ in length (beats): {lengths}")
    seconds = max(lengths.values()) * 60.0 / song["tempo"]
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "song.mid")
        raw = os.path.join(tmp, "raw.wav")
        write_midi(song, mid)
        subprocess.run(["fluidsynth", "-q", "-n", "-i", "-a", "file", "-g", "0.5", "-r", str(RATE),
                        "-F", raw, soundfont, mid],
                       check=True, stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        shaped = os.path.join(tmp, "shaped.wav")
        if song["loop"]:
            head = os.path.join(tmp, "head.wav")
            tail = os.path.join(tmp, "tail.wav")
            sox(raw, *WORK, head, "trim", "0", f"{seconds:.4f}")
            sox(raw, *WORK, tail, "trim", f"{seconds:.4f}")
            _, _, tail_len = stats(tail)
            if tail_len > 0.01:
                sox("-m", "-v", "1", head, "-v", "1", tail, *WORK, shaped, "trim", "0", f"{seconds:.4f}")
            else:
                os.replace(head, shaped)
        else:
            sox(raw, *WORK, shaped, "trim", "0", f"{seconds + 2.5:.4f}", "fade", "t", "0", "-0", "1.5")
        level_and_encode(shaped, out, song["loudness"], 2)


def main(argv):
    if len(argv) >= 3 and argv[0] == "effect":
        make_effect(argv[1], argv[2])
    elif len(argv) >= 5 and argv[0] == "music" and argv[3] == "--soundfont":
        make_music(argv[1], argv[2], argv[4])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
