/*
 * Loads the tables, selects the level and registers the game scene, in that order, before loading
 * it.
 */
#include "app/Commands.h"
#include "board/GameScene.h"
#include "level/DataManager.h"
#include "platform/runtime/Scenes.h"
#include "ui/SceneManager.h"

void OpenLevel(int level) {
    DataManager::LocalStaticLoadData();
    DataManager::iSelectNowLv = level;
    SceneManager::InitSceneInfo();
    GameScene::Register();
    Scenes::LoadNow(GameScene::kName);
}
