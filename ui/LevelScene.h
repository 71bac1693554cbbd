#pragma once

#include <string>

#include "platform/runtime/GameObject.h"

// The level list, scene "LevelScene", until the level map takes its place: a button for each of
// levels 1 to 50 with its stars, locked until the level before is passed or while the level has no
// file yet. A tap on an open level starts it through the loading scene; the back button returns
// to the title screen and the back key asks whether to quit.
class LevelScene final : public Behaviour {
  public:
    static inline const std::string kName = "LevelScene";
    static constexpr int kLevels = 50;
    static constexpr int kColumns = 5;

    void Start() override;

    // Whether level n can be started: reached by the player's progress and present in the data.
    static bool IsOpen(int level);
    // Starts level n through the loading scene, or says that no life is left.
    static void PlayLevel(int level);

    // Creates the scene's objects; the program that runs the game registers it under kName.
    static void Build();
};
