#pragma once

// The game's static fields: the data tables and the shared flags of DataManager, the level
// record of LevelManager, level play's flags, the boosters', the tutorial's, the scene registry
// and the sound player's combo level and guards. One game runs per process; a test case, a
// scenario run and a benchmark round start a fresh one by resetting them all. The per-scene
// controllers' pointers (`CandySpawner::spawn` and the like) are not among them: they clear
// themselves when their scene is destroyed (Engine::Reset).
class GameStatics {
  public:
    // Puts every static field back to the value it had when the program started.
    static void Reset();
    // The same but for the data tables and what reading them set, for a run of games on the
    // same data that reads it only once.
    static void ResetKeepingTables();
};
