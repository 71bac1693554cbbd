#pragma once

#include <functional>
#include <string>

// The title screen, scene "MainScene": the game's name on a ribbon, sweets floating by, and a
// Play button. Pressing the button squeezes it and the title answers; releasing it on the button
// starts the first level, releasing it elsewhere calls the press off.
namespace FirstScene {

inline const std::string kName = "MainScene";
inline const std::string kTitle = "Sweet Swap";
inline const std::string kTitlePressed = "Ready?";
inline const std::string kTitleGo = "Let's go!";

// Registers "MainScene"; its Play button calls openLevel(1).
void Register(std::function<void(int)> openLevel);

}  // namespace FirstScene
