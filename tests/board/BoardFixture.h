#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/CandyObj.h"
#include "level/LevelPicture.h"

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

    // Makes the pieces of a picture as they stand, in place of any on the board, with no move or
    // line asked of it: cells "A", "A:3" (with create-skill 3), "." none. Call after Prepare or
    // Play.
    void Place(const std::vector<std::string>& picture);

    // The game's own piece tables (GameObj, GameTop, GameBarrier, Ice), for rules that read their
    // flags as the game ships them. Build the key index after any change of them.
    static void LoadPieceTables();

    CandyObj* Piece(int row, int col) const;
    // The piece keys of the board, top row first, "." for no piece.
    std::vector<std::string> Keys() const;
};
