#pragma once

class PassLevel;

// What level play reads of the board and asks it to do, handed to level play when the game
// scene makes it: level play sits below the board and cannot reach the pieces itself.
class PassLevelBoard {
  public:
    static void Connect(PassLevel& play);

    // Floor cells still to clear in a floor level: the cells with a cell object whose piece is
    // none or not a shooter, less the cells under a spreading barrier.
    static int FloorLeft();
};
