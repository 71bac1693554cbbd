"""Our note files (audio/music/NAME.score) and the standard MIDI file written from them.

A score is a text file of lines; a word starting with "#" starts a comment.
  tempo BPM                   beats per minute (one beat is a quarter note)
  length BEATS                the length of the piece: a loop is cut to exactly this
  loop | sting                a loop plays round and round; a sting plays once and rings out
  track NAME program P [channel C] [volume V] [pan P] [reverb R]
                              a new track: General MIDI program P (0-127; ignored on channel 9,
                              the drums), channel 0-15, controller values 0-127
  [xN] EVENT EVENT ...        notes of the current track, played N times over (default once)
An event is NOTE:BEATS or NOTE:BEATS:VELOCITY; NOTE is a pitch like C4 (middle C), F#5 or Bb3, a
MIDI note number (drums: 36 kick, 38 snare, 42 closed hat), several joined by "+" for a chord, or
"r" for a rest. Events follow each other; a track's notes start at beat 0.
"""
import re
import struct

TICKS_PER_BEAT = 480
DEFAULT_VELOCITY = 90
PITCH_CLASSES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
COMMENT = re.compile(r"(?:^|\s)#")
NOTE_NAME = re.compile(r"^([A-G])([#b]?)(-?\d)$")


class ScoreError(Exception):
    pass


class Track:
    def __init__(self, name, program, channel, volume, pan, reverb):
        self.name, self.program, self.channel = name, program, channel
        self.volume, self.pan, self.reverb = volume, pan, reverb
        self.notes = []  # (start beat, length in beats, note, velocity)
        self.beat = 0.0


class Score:
    def __init__(self):
        self.tempo = 120.0
        self.length = None
        self.loop = True
        self.tracks = []

    def seconds(self, beats):
        return beats * 60.0 / self.tempo


def parse_pitch(text):
    if text.isdigit():
        note = int(text)
    else:
        m = NOTE_NAME.match(text)
        if not m:
            raise ScoreError(f"'{text}' is not a note")
        letter, accidental, octave = m.groups()
        note = 12 * (int(octave) + 1) + PITCH_CLASSES[letter] + {"#": 1, "b": -1, "": 0}[accidental]
    if not 0 <= note <= 127:
        raise ScoreError(f"note '{text}' is out of range")
    return note


def parse_event(track, token):
    parts = token.split(":")
    if len(parts) not in (2, 3):
        raise ScoreError(f"'{token}' is not NOTE:BEATS")
    beats = float(parts[1])
    velocity = int(parts[2]) if len(parts) == 3 else DEFAULT_VELOCITY
    if beats <= 0 or not 1 <= velocity <= 127:
        raise ScoreError(f"'{token}' has a bad length or velocity")
    if parts[0] != "r":
        for pitch in parts[0].split("+"):
            track.notes.append((track.beat, beats, parse_pitch(pitch), velocity))
    track.beat += beats


def parse_track(words):
    if len(words) < 4 or words[2] != "program" or len(words) % 2:
        raise ScoreError("track NAME program P [channel C] [volume V] [pan P] [reverb R]")
    options = dict(zip(words[2::2], (int(v) for v in words[3::2])))
    unknown = set(options) - {"program", "channel", "volume", "pan", "reverb"}
    if unknown:
        raise ScoreError(f"unknown track option {sorted(unknown)[0]}")
    return Track(words[1], options["program"], options.get("channel", 0),
                 options.get("volume", 100), options.get("pan", 64), options.get("reverb", 40))


def parse(path):
    score = Score()
    with open(path, encoding="utf-8") as f:
        for line_no, raw in enumerate(f, 1):
            words = COMMENT.split(raw, 1)[0].split()
            if not words:
                continue
            try:
                if words[0] == "tempo":
                    score.tempo = float(words[1])
                elif words[0] == "length":
                    score.length = float(words[1])
                elif words[0] in ("loop", "sting"):
                    score.loop = words[0] == "loop"
                elif words[0] == "track":
                    score.tracks.append(parse_track(words))
                else:
                    if not score.tracks:
                        raise ScoreError("notes before the first track")
                    times = 1
                    if re.fullmatch(r"x\d+", words[0]):
                        times, words = int(words[0][1:]), words[1:]
                    for _ in range(times):
                        for token in words:
                            parse_event(score.tracks[-1], token)
            except (ScoreError, ValueError, IndexError) as e:
                raise ScoreError(f"{path}:{line_no}: {e}") from None
    if score.length is None:
        score.length = max((t.beat for t in score.tracks), default=0)
    if not score.tracks or score.length <= 0:
        raise ScoreError(f"{path}: no notes")
    return score


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def _chunk(kind, data):
    return kind + struct.pack(">I", len(data)) + data


def _track_chunk(events, end_tick):
    """events: (tick, order, bytes); note-offs sort before note-ons at the same tick."""
    data, now = b"", 0
    for tick, _, message in sorted(events):
        data += _varlen(tick - now) + message
        now = tick
    data += _varlen(max(0, end_tick - now)) + b"\xff\x2f\x00"
    return _chunk(b"MTrk", data)


def midi(score, tail_beats):
    """The score as a standard MIDI file; the file lasts tail_beats past the length."""
    end_tick = round((score.length + tail_beats) * TICKS_PER_BEAT)
    tempo = round(60_000_000 / score.tempo)
    chunks = [_track_chunk([(0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big"))], end_tick)]
    for t in score.tracks:
        ch = t.channel
        events = [(0, 0, bytes([0xC0 | ch, t.program])),
                  (0, 0, bytes([0xB0 | ch, 7, t.volume])),
                  (0, 0, bytes([0xB0 | ch, 10, t.pan])),
                  (0, 0, bytes([0xB0 | ch, 91, t.reverb]))]
        for start, beats, note, velocity in t.notes:
            on = round(start * TICKS_PER_BEAT)
            off = max(on + 1, round((start + beats) * TICKS_PER_BEAT) - 10)
            events.append((on, 2, bytes([0x90 | ch, note, velocity])))
            events.append((off, 1, bytes([0x80 | ch, note, 0])))
        chunks.append(_track_chunk(events, end_tick))
    header = _chunk(b"MThd", struct.pack(">HHH", 1, len(chunks), TICKS_PER_BEAT))
    return header + b"".join(chunks)
