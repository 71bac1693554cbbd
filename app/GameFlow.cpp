/*
 * Ties scene names to their builders and starts a level directly, without going through the map.
 * Registration has to come first, since scenes are loaded by name.
 */
#include "app/Commands.h"
#include "board/GameScene.h"
#include "level/DataManager.h"
#include "platform/runtime/Scenes.h"
#include "play/LevelPanels.h"
#include "profile/LanguageFonts.h"
#include "ui/GameControllerStart.h"
#include "ui/LevelScene.h"
#include "ui/LoadingScene.h"
#include "ui/LoadingSceneUI.h"
#include "ui/MainScene.h"

void RegisterGameFlow() {
    // The map opens the play panel, which lives with the panels around a level.
    LevelPanels::Register();
    Scenes::Register(MainScene::kName, MainScene::Build);
    Scenes::Register(LevelScene::kName, LevelScene::Build);
    Scenes::Register(LoadingScene::kName, LoadingScene::Build);
    Scenes::Register(GameScene::kName, GameScene::Build);
}

void OpenLevelInGame(int level) {
    GameControllerStart::Init(LanguageFonts());
    LoadingSceneUI::Create();
    // The level number and scene type are set before the load, so they are in place while the
    // scene builds.
    DataManager::iSelectNowLv = level;
    DataManager::ChangeSceneType = EnumSceneType::GameScene;
    Scenes::LoadNow(GameScene::kName);
}
