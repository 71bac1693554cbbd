#pragma once

#include <functional>
#include <string>

#include "platform/runtime/GameObject.h"

// The title screen, scene "MainScene": the game's name on a ribbon, sweets floating by, and a
// Play button. Pressing the button squeezes it and the title answers; releasing it on the button
// starts the first level, releasing it elsewhere calls the press off.
class TitleButton final : public Behaviour {
  public:
    Ref<GameObject> title;               // the title text the button talks to
    std::function<void(int)> openLevel;  // starts a level by number

    void Update() override;
    bool pressed() const { return pressed_; }

  private:
    bool PointerOnButton() const;
    void Press();
    void Release(bool onButton);

    bool pressed_ = false;
};

namespace FirstScene {

inline const std::string kName = "MainScene";
inline const std::string kTitle = "Sweet Swap";
inline const std::string kTitlePressed = "Ready?";
inline const std::string kTitleGo = "Let's go!";

// Registers "MainScene"; its Play button calls openLevel(1).
void Register(std::function<void(int)> openLevel);

}  // namespace FirstScene
