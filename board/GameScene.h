#pragma once

#include <string>

// The scene of a level being played: the board's controllers and the parents of its layers.
namespace GameScene {

inline const std::string kName = "GameScene";

// Creates the scene's objects; the board itself is built by GameLogic when the scene starts.
void Build();
// Makes the scene known to the runtime by kName; the program that runs the game calls it.
void Register();
// The level's backdrop, filling the camera's view behind everything.
void AddBackground();

}  // namespace GameScene
