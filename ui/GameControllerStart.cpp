#include "ui/GameControllerStart.h"

#include "level/DataManager.h"
#include "profile/LanguageFonts.h"
#include "ui/ProfileSaveNotice.h"
#include "ui/PayManager.h"
#include "ui/SceneManager.h"

void GameControllerStart::Awake() {
    lLanguage = LanguageFonts();
}

void GameControllerStart::Start() {
    Init(lLanguage);
}

// The runtime always runs windowed at 60 frames a second: start-up has nothing to ask of it.
void GameControllerStart::Init(const std::vector<std::string>& lLanguage) {
    DataManager::LocalStaticLoadData();
    SceneManager::InitSceneInfo();
    DataManager::LoadPowerTime();
    DataManager::LoadLanguage(lLanguage);
    ProfileSaveNotice::Install();
    PayManager::Init();
}
