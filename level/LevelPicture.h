#pragma once

#include <array>
#include <string>
#include <vector>

#include "level/LevelReader.h"

// A level drawn as pictures of its layers, the quick way tests, benchmarks and scenarios write a
// board. Rows are listed top row first, cells separated by blanks. Cells:
// - obj: "." nothing at the start, "@" a random candy, "A" that piece, "A:2" with create-skill 2;
// - sub: "." plain ground, "W" that ground key;
// - top: "." none, "T" that item, "I:1" door with pairing index 1, "SZ2:1010" fence sides;
// - barrier: "." none, "PDB" that barrier;
// - ice: "." none, "ICE4" an ice-cream item's anchor, "ICE4:1" another of its cells (from 1);
// - transfer: "." none, "LHLR" that belt or track piece, "LHLR:1" with chain marker 1 (or 2).
// A cell holding "#" is taken as the cell code itself. A layer left empty is all empty cells.
struct LevelPicture {
    std::vector<std::string> obj;
    std::vector<std::string> sub;
    std::vector<std::string> top;
    std::vector<std::string> barrier;
    std::vector<std::string> ice;
    std::vector<std::string> transfer;
    std::vector<std::string> spawn{"A", "B", "C", "D", "E"};
    int moves = 20;
    std::vector<LevelManager::LevelObject> targets{{"A", 10}};
    std::array<int, 3> scores{500, 800, 1000};
    // The level's kind as the file's "levelTpye" code: 1 common, 2 tiger, 3 wolf, 4 floor.
    int type = 1;
    int wolfHp = 0;
    int wolfbout = 0;
    std::vector<LevelManager::LevelObject> wolftarget;
    std::vector<LevelManager::LevelObject> wolfskill;
    int pandaScore = 50000;
    // The animals of a common level, one per slot "1", "2", ... in order.
    std::vector<SpritePeopleType> people{SpritePeopleType::owl};

    // Throws DataError when a row is not as wide as the first row of obj.
    LevelRecord Record() const;
    std::string Json() const;
    // Three colours on three by three cells, with one move: the board of the small cases.
    static LevelPicture Small();

    // The cell code of one picture cell of the named layer ("obj", "A:2" -> "A#2#0#@#"); a cell
    // holding "#" is the code itself. Throws DataError for a layer name the board has not.
    static std::string Code(const std::string& layer, const std::string& cell);

    // A scenario's NAME.board: settings "moves N", "spawn KEY ...", "target KEY N ...", and for
    // the level kinds "type N", "wolf HP BOUT", "wolftarget KEY N ...", "wolfskill KEY N ...",
    // "panda SCORE", "people NAME ..." (none for no animals); then each layer as a line naming it
    // and its rows; lines starting with "#" are comments. Without "target" it plays for target
    // A 99; the star scores are 1000, 2000 and 3000. Throws DataError naming the line of a fault.
    static LevelPicture Parse(const std::string& text);
};
