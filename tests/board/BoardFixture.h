#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/CandyObj.h"

// A level's text from pictures of its layers, rows listed top row first as in level files.
// Cells are separated by blanks. Shorthands: obj "@" random candy, a bare key ("A", "C_B") that
// piece, "." no piece given ("@#@#0#G#"); sub "." plain ground, a bare key that ground; top "."
// none, a bare key that item. Anything holding "#" is taken as the cell code itself.
struct LevelPicture {
    std::vector<std::string> obj;
    std::vector<std::string> sub;  // empty: plain ground everywhere
    std::vector<std::string> top;  // empty: no top items
    std::vector<std::string> barrier;
    std::vector<std::string> spawn{"A", "B", "C", "D", "E"};

    std::string Json() const;
    // Three colours on three by three cells, with one move: the board of the small cases.
    static LevelPicture Small();
};

// Runs each case on a fresh game scene with a seeded random source and the game's tables.
class BoardTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the level through the game scene's own start routine; true when the board is ready.
    bool Play(const LevelPicture& level, unsigned seed = 1);
    // Loads the level and builds its cells and tops only, for tests that set pieces by hand.
    void Prepare(const LevelPicture& level);
    // Plans pieces as the first fill does, from a picture in the shorthand of obj (no "@").
    void Plan(const std::vector<std::string>& picture);

    CandyObj* Piece(int row, int col) const;
    // The piece keys of the board, top row first, "." for no piece.
    std::vector<std::string> Keys() const;
};
