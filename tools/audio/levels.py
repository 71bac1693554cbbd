"""Peak and loudness of a clip, the one measure the renderers and the level check share.

The peak is sox's "Pk lev dB" over all channels. The loudness is the RMS level of the loudest
100 ms of the clip after a rough ear weighting (bass cut, treble lift, as in broadcast loudness
meters), so a short tick, a decaying bell and a long whoosh that read as equally loud get equal
numbers. A longer window measures a phrase rather than its loudest hit.
"""
import array
import math
import subprocess
import sys

RATE = 44100
WINDOW_SECONDS = 0.1
HOP = RATE // 100
EAR_WEIGHTING = ["highpass", "60", "treble", "4", "1700"]


def _sox(args):
    result = subprocess.run(["sox"] + args, capture_output=True)
    if result.returncode != 0:
        sys.exit(f"sox {' '.join(args)}: {result.stderr.decode().strip()}")
    return result


def peak_db(path):
    out = _sox([path, "-n", "stats"]).stderr.decode()
    for line in out.splitlines():
        # The overall figure comes first; a stereo clip's channels follow it.
        if line.startswith("Pk lev dB"):
            return float(line.split()[3])
    sys.exit(f"{path}: sox stats gave no peak level")


def loudness_db(path, window_seconds=WINDOW_SECONDS):
    window_samples = int(RATE * window_seconds)
    raw = _sox([path, "-t", "f32", "-r", str(RATE), "-c", "1", "-"] + EAR_WEIGHTING).stdout
    samples = array.array("f")
    samples.frombytes(raw[: len(raw) // 4 * 4])
    squares = [x * x for x in samples]
    if len(squares) <= window_samples:
        best = sum(squares) / window_samples
    else:
        window = sum(squares[:window_samples])
        best = window
        for start in range(HOP, len(squares) - window_samples + 1, HOP):
            window += (sum(squares[start - HOP + window_samples : start + window_samples])
                       - sum(squares[start - HOP : start]))
            best = max(best, window)
        best /= window_samples
    return 10 * math.log10(best) if best > 0 else -120.0


def measure(path, window_seconds=WINDOW_SECONDS):
    return peak_db(path), loudness_db(path, window_seconds)
