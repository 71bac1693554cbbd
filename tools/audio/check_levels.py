#!/usr/bin/env python3
"""Checks the baked clips' levels: python3 check_levels.py BAKED_AUDIO_DIR

Every clip peaks below -1 dBFS; the effects (.wav) are within a few dB of each other in loudness;
the music (.ogg) is quieter than the quietest effect by a clear margin. Prints each clip's
figures and exits 1 naming every clip that is out of bounds.
"""
import os
import sys
from concurrent.futures import ThreadPoolExecutor

import levels

PEAK_LIMIT = -1.0
EFFECT_SPREAD = 6.0
MUSIC_MARGIN = 6.0


def main(folder):
    clips = sorted(f for f in os.listdir(folder) if f.endswith((".wav", ".ogg")))
    if not clips:
        sys.exit(f"{folder}: no clips")
    with ThreadPoolExecutor(max_workers=8) as pool:
        figures = dict(zip(clips, pool.map(lambda c: levels.measure(os.path.join(folder, c)), clips)))
    effects = {c: loud for c, (_, loud) in figures.items() if c.endswith(".wav")}
    music = {c: loud for c, (_, loud) in figures.items() if c.endswith(".ogg")}
    faults = []
    for clip, (peak, loud) in figures.items():
        print(f"{clip:28s} peak {peak:7.2f} dBFS  loudness {loud:7.2f} dB")
        if peak >= PEAK_LIMIT:
            faults.append(f"{clip}: peak {peak:.2f} dBFS is not below {PEAK_LIMIT} dBFS")
    if effects:
        quiet, loud = min(effects, key=effects.get), max(effects, key=effects.get)
        if effects[loud] - effects[quiet] > EFFECT_SPREAD:
            faults.append(f"effects differ by {effects[loud] - effects[quiet]:.1f} dB "
                          f"(more than {EFFECT_SPREAD}): {quiet} {effects[quiet]:.1f} dB, "
                          f"{loud} {effects[loud]:.1f} dB")
        for clip, level in music.items():
            if level > effects[quiet] - MUSIC_MARGIN:
                faults.append(f"{clip}: music at {level:.1f} dB is not {MUSIC_MARGIN} dB below "
                              f"the quietest effect ({quiet} {effects[quiet]:.1f} dB)")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: check_levels.py BAKED_AUDIO_DIR")
    sys.exit(main(sys.argv[1]))
