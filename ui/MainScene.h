#pragma once

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"

// The title screen, scene "MainScene", and the game's first scene: the game's name on a ribbon,
// sweets floating by, the Play button, the language and connect buttons. Its first object
// prepares the game (GameControllerStart); pressing Play squeezes the button, the title answers,
// and the game goes on to level 1 at a very first start, to the level list at every later one.
class MainScene final : public Behaviour {
  public:
    static inline const std::string kName = "MainScene";

    static inline MainScene* action = nullptr;

    Ref<GameObject> startBtn;
    Ref<GameObject> languageBtn;
    Ref<GameObject> connectBtn;
    Ref<GameObject> titleText;
    Ref<GameObject> hintText;
    Ref<GameObject> versionText;

    void Start() override;
    // Sets every text of the screen in the current language (again after a language change).
    void SetTexts();
    // Leaves the title screen: straight into level 1 at a very first start, else to the level
    // list; neither passes through the loading scene.
    Routine PlayGame();

    // Creates the scene's objects; the program that runs the game registers it under kName.
    static void Build();

  private:
    StaticInstance<MainScene> instance_{action, this, "MainScene"};
};
