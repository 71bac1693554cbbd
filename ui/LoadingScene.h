#pragma once

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

// The transit scene of every scene change, "LoadingScene": it shows "Loading..." with the tip of
// the loading overlay and, a tenth of a second later, loads the scene that
// DataManager::ChangeSceneType names.
class LoadingScene final : public Behaviour {
  public:
    static inline const std::string kName = "LoadingScene";

    void Start() override;

    // Creates the scene's objects; the program that runs the game registers it under kName.
    static void Build();

  private:
    Routine LoadTarget();
};
