#pragma once

#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/StaticInstance.h"

// The first object of the first scene: at its start it loads the data tables and the "Config"
// resource, registers the named scenes, reads the lives clock and chooses the text language.
class GameControllerStart final : public Behaviour {
  public:
    static inline GameControllerStart* Instance = nullptr;

    // The font asset of each LanguageType, indexed by it.
    std::vector<std::string> lLanguage;

    void Awake() override;
    void Start() override;

    // The start step on its own, for the commands that open a scene without the first one:
    // tables and Config once per process, the scene registry, the lives clock, the language.
    // Throws DataError when the data cannot be loaded.
    static void Init(const std::vector<std::string>& lLanguage);

  private:
    StaticInstance<GameControllerStart> instance_{Instance, this, "GameControllerStart"};
};
