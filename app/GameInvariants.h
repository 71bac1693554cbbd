#pragma once

#include <optional>
#include <string>

// What must hold on the game's board and counters whenever a move has settled, for the bot's
// soak (`m3 balance --check`). Each check names the first invariant it finds broken, with the
// cell or the value, or gives nullopt. The checks only read the game: a checked game plays
// exactly as an unchecked one.
class GameInvariants {
  public:
    // Takes the move counter and the move limit at the start of a game.
    void Begin();

    // The piece grid and the pieces agree (each piece in one cell, its own; none outside the
    // grid, off the board or in a hole), the top items and barriers sit in their own cells, and
    // the board is at rest: settled, or after a win (`afterWin`) with every piece still.
    static std::optional<std::string> Board(bool afterWin = false);

    // After `movesMade` accepted swaps with `movesLeft` on the counter: moves left, score,
    // stars, lives, gold and booster stock are in range and, with `countMoves`, moves left are
    // the start's less the moves made, plus any bought. The target counters are not checked:
    // they go below 0 by design when the last pieces arrive together.
    std::optional<std::string> Counters(int movesLeft, int movesMade, bool countMoves) const;

  private:
    int movesAtStart_ = 0;
    int limitAtStart_ = 0;
};
