#!/usr/bin/env python3
"""Tests of the sound tools: the score reader and MIDI writer, and the renderers' errors and cuts.

Run as python3 test_audio_tools.py SOUNDFONT.sf2 (CTest does).
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

import score

HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDFONT = None


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def duration(path):
    out = subprocess.run(["sox", "--i", "-D", path], capture_output=True, text=True, check=True)
    return float(out.stdout)


class ScoreTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def parse(self, text):
        return score.parse(write(self.dir.name, "t.score", text))

    def test_notes_chords_rests_repeats_and_sharps(self):
        s = self.parse("tempo 100 # a comment\nloop\ntrack a program 1\n"
                       "x2 C4:1 r:0.5 F#4+Bb4:0.5:70  # comment after notes\n36:1\n")
        notes = s.tracks[0].notes
        self.assertEqual(notes[0], (0.0, 1.0, 60, score.DEFAULT_VELOCITY))
        self.assertEqual(notes[1:3], [(1.5, 0.5, 66, 70), (1.5, 0.5, 70, 70)])
        self.assertEqual(notes[3][0], 2.0, "the repeat starts where the line ended")
        self.assertEqual(notes[-1], (4.0, 1.0, 36, score.DEFAULT_VELOCITY))
        self.assertEqual(s.length, 5.0, "without a length line the longest track decides")
        self.assertEqual(s.seconds(5), 3.0)

    def test_faults_name_the_file_and_line(self):
        cases = [
            ("track a program 1\nC4:1 H4:1\n", ":2: 'H4' is not a note"),
            ("track a program 1\nC4\n", ":2: 'C4' is not NOTE:BEATS"),
            ("track a program 1\nC4:0\n", ":2: 'C4:0' has a bad length or velocity"),
            ("track a program 1\nA9:1\n", ":2: note 'A9' is out of range"),
            ("C4:1\n", ":1: notes before the first track"),
            ("track a program 1 loudness 3\n", ":1: unknown track option loudness"),
            ("tempo 120\n", ": no notes"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                with self.assertRaises(score.ScoreError) as caught:
                    self.parse(text)
                self.assertIn(message, str(caught.exception))

    def test_midi_file_has_a_tempo_track_and_one_track_a_part(self):
        s = self.parse("tempo 120\ntrack a program 5\nC4:1\ntrack b program 6 channel 9\n36:1\n")
        data = score.midi(s, 2)
        self.assertEqual(data[:4], b"MThd")
        fmt, tracks, division = struct.unpack(">HHH", data[8:14])
        self.assertEqual((fmt, tracks, division), (1, 3, score.TICKS_PER_BEAT))
        self.assertIn(b"\xff\x51\x03" + (500000).to_bytes(3, "big"), data)
        self.assertIn(bytes([0xC0, 5]), data)
        self.assertIn(bytes([0x99, 36, score.DEFAULT_VELOCITY]), data)
        self.assertEqual(data.count(b"MTrk"), 3)


class RenderTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def run_tool(self, *args):
        return subprocess.run([sys.executable] + [os.path.join(HERE, args[0])] + list(args[1:]),
                              capture_output=True, text=True)

    def test_a_loop_is_cut_to_exactly_its_length_and_a_sting_rings_on(self):
        for kind, expected in (("loop", 3.0), ("sting", 3.0 + 1.5)):
            with self.subTest(kind=kind):
                src = write(self.dir.name, f"{kind}.score",
                            f"tempo 120\nlength 6\n{kind}\ntrack a program 0\nC4:2 E4:2 G4:2\n")
                out = os.path.join(self.dir.name, f"{kind}.ogg")
                result = self.run_tool("render_music.py", src, SOUNDFONT, out)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertAlmostEqual(duration(out), expected, places=2)

    def test_a_recipe_fault_names_the_line_and_leaves_no_clip(self):
        cases = [
            ("layer synth 0.1 sine 440\nwobble 3\n", ":2: unknown line 'wobble'"),
            ("voice -v en \"hi\"\n", ":1: voice needs ' : ' before its sox effects"),
            ("post reverb\n", ": no layer"),
            ("layer synth 0.1 sine 440 nosucheffect\n", "sox"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                src = write(self.dir.name, "bad.sfx", text)
                out = os.path.join(self.dir.name, "bad.wav")
                result = self.run_tool("render_sfx.py", src, out)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    SOUNDFONT = sys.argv.pop(1)
    unittest.main()
