#!/usr/bin/env python3
"""Writes a scenario's level file from its picture: make_level.py NAME.board > NAME.json

A picture holds settings and layers. Settings: "moves N" and "spawn KEY ...". A layer starts
with a line naming it (obj, sub, top, barrier) and lists its rows top row first, cells
separated by blanks. Cells:
  obj      "." nothing at the start, "@" a random candy, "A" that piece, "A:2" with create-skill 2
  sub      "." plain ground, "W" that ground key
  top      "." none, "T" that item, "I:1" door with pairing index 1, "SZ2:1010" fence sides
  barrier  "." none, "PDB" that barrier
A cell holding "#" is taken as the cell code itself. Lines starting with "#" are comments.
"""
import json
import sys


def obj_code(cell):
    if cell == ".":
        return "@#@#0#G#"
    if cell == "@":
        return "@#@#0#@#"
    key, _, skill = cell.partition(":")
    return f"{key}#{skill or '@'}#0#@#"


def sub_code(cell):
    return ("X" if cell == "." else cell) + "#@#0#@#"


def top_code(cell):
    if cell == ".":
        return "@#0#0#"
    key, _, extra = cell.partition(":")
    if "SZ" in key:
        return f"{key}#0#{extra or '0000'}#"
    return f"{key}#{extra or '0'}#0#"


def barrier_code(cell):
    return ("N" if cell == "." else cell) + "#0#"


CODES = {"obj": obj_code, "sub": sub_code, "top": top_code, "barrier": barrier_code}


def read(lines):
    layers, moves, spawn, current = {}, 20, ["A", "B", "C", "D", "E"], None
    for raw in lines:
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "moves":
            moves = int(words[1])
        elif words[0] == "spawn":
            spawn = words[1:]
        elif line in CODES:
            current = layers.setdefault(line, [])
        else:
            current.append(words)
    return layers, moves, spawn


def layer(rows, height, width, code, empty):
    out = []
    for r in range(height):
        cells = rows[r] if rows else [empty] * width
        if len(cells) != width:
            sys.exit(f"row {r + 1} has {len(cells)} cells, not {width}")
        out.append([c if "#" in c else code(c) for c in cells])
    return out


def main():
    with open(sys.argv[1]) as f:
        layers, moves, spawn = read(f)
    obj = layers["obj"]
    height, width = len(obj), len(obj[0])
    board = {
        "visibleSize": {"width": width, "height": height},
        "ice": [["X#0#N#"] * width for _ in range(height)],
        "transfer": [["N#0#"] * width for _ in range(height)],
    }
    for name, code in CODES.items():
        board[name] = layer(layers.get(name), height, width, code, ".")
    level = {
        "name": 1,
        "Objective": {"levelTpye": 1, "imove": moves, "target": [{"A": 99}],
                      "targetPeople": {"1": "owl"}},
        "levelMasteryScore1": 1000, "levelMasteryScore2": 2000, "levelMasteryScore3": 3000,
        "gemSpawnChance": {key: 1 for key in spawn},
        "board": board,
    }
    text = json.dumps(level, separators=(",", ":"))
    # One layer row per line, so that a diff of a level file shows the rows that changed.
    text = text.replace("],[", "],\n[").replace(':[[', ':[\n[')
    print(text)


main()
