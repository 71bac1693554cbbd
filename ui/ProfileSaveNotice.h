#pragma once

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/KeyValueStore.h"

// Tells the player, once a run, that progress cannot be saved and why (a full disk, a profile
// that cannot be written), over the title screen, the level list or a level as soon as no panel
// is open. It waits on an object kept across scenes, made when the store stops saving.
class ProfileSaveNotice final : public Behaviour {
  public:
    static inline bool told = false;

    // Listens to the store from now on; an open store that already stopped saving is told at once.
    static void Install();
    // The notice's lines in the chosen language.
    static std::string Message(KeyValueStore::SaveFailure failure);

    void Update() override;

  private:
    static void Arm();
};
