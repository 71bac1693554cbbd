#include <gtest/gtest.h>

#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/CellObj.h"
#include "board/TopObj.h"
#include "platform/runtime/Engine.h"
#include "tests/board/BoardFixture.h"

namespace {

class BoardGridTest : public BoardTest {};

// Every lookup outside the board, on a hole or without the layer reads as empty, never as a
// neighbouring cell.
TEST_F(BoardGridTest, CellsOffTheBoardReadAsEmpty) {
    LevelPicture level;
    level.obj = {"A B C D", "B C A .", "A A B C"};
    level.sub = {". . . .", ". . . N", ". . . ."};
    level.top = {". . . .", ". S . .", ". . . ."};
    level.spawn = {"A", "B", "C"};
    ASSERT_TRUE(Play(level));
    EXPECT_EQ(BoardGrid::Height(), 3);
    EXPECT_EQ(BoardGrid::Width(), 4);
    struct Cell {
        int row, col;
    };
    for (Cell off : {Cell{-1, 0}, Cell{0, -1}, Cell{3, 0}, Cell{0, 4}, Cell{-1, -1}, Cell{3, 4}}) {
        SCOPED_TRACE(testing::Message() << off.row << ", " << off.col);
        EXPECT_FALSE(BoardGrid::Contains(off.row, off.col));
        EXPECT_EQ(BoardGrid::Piece(off.row, off.col), nullptr);
        EXPECT_EQ(BoardGrid::Top(off.row, off.col), nullptr);
        EXPECT_EQ(BoardGrid::Cell(off.row, off.col), nullptr);
        EXPECT_EQ(BoardGrid::Barrier(off.row, off.col), nullptr);
    }
    EXPECT_TRUE(BoardGrid::Contains(1, 3));
    EXPECT_EQ(BoardGrid::Cell(1, 3), nullptr) << "a hole has no cell";
    EXPECT_EQ(BoardGrid::Piece(1, 3), nullptr);
    ASSERT_TRUE(BoardGrid::Piece(2, 3));
    EXPECT_EQ(BoardGrid::Piece(2, 3)->candy.Key, "D");
    ASSERT_TRUE(BoardGrid::Top(1, 1));
    EXPECT_EQ(BoardGrid::Top(1, 1)->top.Key, "S");

    Engine::Reset();
    EXPECT_EQ(BoardGrid::Piece(0, 0), nullptr) << "no board scene";
    EXPECT_EQ(BoardGrid::Top(1, 1), nullptr);
    EXPECT_FALSE(BoardGrid::AnyPiece([](const CandyObj*) { return true; }));
}

// The loop visits columns from 0 and, within a column, rows from 0 upward, and reads each cell
// when its turn comes, so a piece removed on the way is not visited.
TEST_F(BoardGridTest, LoopGoesColumnByColumnAndSeesRemovals) {
    ASSERT_TRUE(Play(LevelPicture::Small()));
    std::string order;
    BoardGrid::ForEachPiece([&](CandyObj* piece) {
        order += piece->candy.Key;
        if (piece->Row() == 0 && piece->Col() == 0) BoardGrid::Piece(0, 1)->RemoveFromList(0, 1);
    });
    EXPECT_EQ(order,
              "ABA"
              "CB"
              "BAC");
}

}  // namespace
