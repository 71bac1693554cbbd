#!/usr/bin/env python3
"""Renders one sound-effect recipe (audio/sfx/NAME.sfx) to a WAV file with sox.

A recipe is a text file of lines; "#" starts a comment.
  layer SOX-ARGS              a layer made from nothing: sox -n OUT SOX-ARGS (synth, effects)
  voice ESPEAK-ARGS : SOX-EFFECTS
                              a spoken layer: espeak-ng ESPEAK-ARGS, then the sox effects
  post SOX-EFFECTS            effects applied to the mix of all layers, in order
  level DB                    loudness of the finished clip in dB (see levels.py)

The layers are mixed at full level, the post effects run, and the clip is brought to its
loudness, never above the peak ceiling, so all effects sound about equally loud; a clip whose
peaks stand too far above its loudness has them squashed first.
"""
import os
import shlex
import subprocess
import sys
import tempfile

import levels

RATE = "44100"
DEFAULT_LEVEL = -12.0
PEAK_CEILING = -1.5
# Above -18 dBFS every 3 dB in give 1 dB out, with a 2 ms look-ahead for the attacks.
# Sweeps of square and sawtooth waves leave inaudible offset and rumble that would eat headroom.
DC_CUT = ["highpass", "30"]
SQUASH_PASSES = 2
LIMITER = ["compand", "0.002,0.08", "-90,-90,-18,-18,0,-12", "0", "-90", "0.002"]


def fail(recipe, line_no, message):
    sys.exit(f"{recipe}:{line_no}: {message}")


def run(cmd, recipe):
    result = subprocess.run(cmd, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{recipe}: {' '.join(cmd)}: {result.stderr.strip()}")
    return result.stderr


def parse(recipe):
    layers, post, level = [], [], DEFAULT_LEVEL
    with open(recipe, encoding="utf-8") as f:
        for line_no, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            word, _, rest = line.partition(" ")
            if word == "layer":
                layers.append(("layer", shlex.split(rest), []))
            elif word == "voice":
                speech, sep, effects = rest.partition(" : ")
                if not sep:
                    fail(recipe, line_no, "voice needs ' : ' before its sox effects")
                layers.append(("voice", shlex.split(speech), shlex.split(effects)))
            elif word == "post":
                post += shlex.split(rest)
            elif word == "level":
                level = float(rest)
            else:
                fail(recipe, line_no, f"unknown line '{word}'")
    if not layers:
        sys.exit(f"{recipe}: no layer")
    return layers, post, level


def render(recipe, out):
    layers, post, level = parse(recipe)
    with tempfile.TemporaryDirectory() as tmp:
        parts = []
        for i, (kind, args, effects) in enumerate(layers):
            part = os.path.join(tmp, f"layer{i}.wav")
            if kind == "layer":
                run(["sox", "-n", "-r", RATE, "-c", "1", "-b", "16", part] + args, recipe)
            else:
                speech = os.path.join(tmp, f"speech{i}.wav")
                run(["espeak-ng", "-w", speech] + args, recipe)
                run(["sox", speech, "-r", RATE, "-c", "1", "-b", "16", part] + effects, recipe)
            parts.append(part)
        mix = os.path.join(tmp, "mix.wav")
        inputs = parts if len(parts) == 1 else ["-m"] + [x for p in parts for x in ("-v", "1", p)]
        run(["sox"] + inputs + ["-b", "32", "-e", "floating-point", mix] + post + DC_CUT, recipe)
        peak, loudness = levels.measure(mix)
        for attempt in range(SQUASH_PASSES):
            if peak - loudness <= PEAK_CEILING - level:
                break
            # Too spiky to reach its loudness under the ceiling: squash the peaks.
            squashed = os.path.join(tmp, f"squashed{attempt}.wav")
            run(["sox", mix, squashed, "norm", "0"] + LIMITER, recipe)
            mix = squashed
            peak, loudness = levels.measure(mix)
        gain = min(level - loudness, PEAK_CEILING - peak)
        tmp_out = out + ".part"
        run(["sox", mix, "-r", RATE, "-c", "1", "-b", "16", "-t", "wav", tmp_out, "gain",
             f"{gain:.2f}"], recipe)
        os.replace(tmp_out, out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: render_sfx.py RECIPE.sfx OUT.wav")
    render(sys.argv[1], sys.argv[2])
