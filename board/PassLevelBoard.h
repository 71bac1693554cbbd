#pragma once

#include <string>

class PassLevel;

// What level play reads of the board and asks it to do, handed to level play when the game
// scene makes it: level play sits below the board and cannot reach the pieces itself.
class PassLevelBoard {
  public:
    static void Connect(PassLevel& play);

    // Floor cells still to clear in a floor level: the cells with a cell object whose piece is
    // none or not a shooter and that no spreading barrier covers.
    static int FloorLeft();
    // The wolf's throw: up to count plain candies of other colours, drawn at random among those
    // with a cell and no top item, become candies of the key (a plain colour). Returns how many.
    static int ThrowPieces(const std::string& key, int count);
};
