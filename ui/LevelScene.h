#pragma once

#include <string>

// The level map, scene "LevelScene": the scrolling map of the 900 levels (MapController), its
// top bar and side buttons (LevelSceneUI). The back key asks whether to quit.
class LevelScene {
  public:
    static inline const std::string kName = "LevelScene";

    // Creates the scene's objects; the program that runs the game registers it under kName.
    static void Build();
};
