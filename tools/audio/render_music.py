#!/usr/bin/env python3
"""Renders one score (audio/music/NAME.score) to an Ogg Vorbis clip.

The score becomes a MIDI file (score.py), fluidsynth plays it with a General MIDI sound font,
and sox cuts and levels it. A loop is cut to exactly its length, with the ringing that spills past
the end folded back onto its start, so it joins without a gap or a click; a sting keeps its tail
and fades out. Music sits well below the effects (levels.py measures both the same way).
"""
import os
import subprocess
import sys
import tempfile

import levels
import score as score_file

MUSIC_LEVEL = -22.0
PEAK_CEILING = -3.0
TAIL_BEATS = 8
STING_RING = 1.5  # seconds a sting rings on past its last beat, fading out
# A sting is levelled on its loudest second, the phrase the ear judges, not on its loudest hit:
# a bright fanfare and a dark trombone then play as loud as each other.
STING_WINDOW = 1.0
# ... while its loudest hit stays within this of the loops' level, well under the effects.
STING_HIT_MARGIN = 0.5


def run(cmd, what):
    result = subprocess.run(cmd, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{what}: {' '.join(cmd)}: {result.stderr.strip() or result.stdout.strip()}")


def render(path, soundfont, out):
    try:
        score = score_file.parse(path)
    except score_file.ScoreError as e:
        sys.exit(str(e))
    length = score.seconds(score.length)
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "score.mid")
        with open(mid, "wb") as f:
            f.write(score_file.midi(score, TAIL_BEATS))
        played = os.path.join(tmp, "played.wav")
        run(["fluidsynth", "-n", "-i", "-q", "-r", "44100", "-g", "0.5", "-F", played,
             soundfont, mid], path)
        shaped = os.path.join(tmp, "shaped.wav")
        if score.loop:
            body = os.path.join(tmp, "body.wav")
            tail = os.path.join(tmp, "tail.wav")
            run(["sox", played, body, "trim", "0", f"{length:.6f}"], path)
            run(["sox", played, tail, "trim", f"{length:.6f}"], path)
            run(["sox", "-m", "-v", "1", body, "-v", "1", tail, "-b", "32", "-e",
                 "floating-point", shaped, "trim", "0", f"{length:.6f}"], path)
        else:
            total = length + STING_RING
            run(["sox", played, "-b", "32", "-e", "floating-point", shaped, "trim", "0",
                 f"{total:.6f}", "fade", "t", "0", f"{total:.6f}", f"{STING_RING:.6f}"], path)
        peak, loudness = levels.measure(shaped)
        gain = min(MUSIC_LEVEL - loudness, PEAK_CEILING - peak)
        if not score.loop:
            phrase = levels.loudness_db(shaped, STING_WINDOW)
            gain = min(MUSIC_LEVEL - phrase, MUSIC_LEVEL + STING_HIT_MARGIN - loudness,
                       PEAK_CEILING - peak)
        tmp_out = out + ".part"
        run(["sox", shaped, "-C", "5", "-t", "ogg", tmp_out, "gain", f"{gain:.2f}"], path)
        os.replace(tmp_out, out)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: render_music.py SCORE.score SOUNDFONT.sf2 OUT.ogg")
    render(sys.argv[1], sys.argv[2], sys.argv[3])
