/*
 * Keeps the table of scene names and routes scene changes through the loading scene. ChangeScene
 * passes the target on in DataManager::ChangeSceneType, which must be set before the loading scene
 * is loaded.
 */
#include "ui/SceneManager.h"

#include "level/DataManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scenes.h"
#include "ui/LoadingScene.h"
#include "ui/LoadingSceneUI.h"
#include "ui/UIManager.h"

// Any existing entry makes this return, so it must run before other registrations.
void SceneManager::InitSceneInfo() {
    if (!dicSceneInfos.empty()) return;
    RegisterScene(EnumSceneType::MainScene, "MainScene");
    RegisterScene(EnumSceneType::LevelScene, "LevelScene");
    RegisterScene(EnumSceneType::GameScene, "GameScene");
    RegisterScene(EnumSceneType::LevelEditor, "LevelEditor");
}

// The first registration of an id wins; try_emplace leaves an existing entry untouched.
void SceneManager::RegisterScene(EnumSceneType _sceneID, const std::string& _sceneName,
                                 const std::vector<std::string>& _params) {
    dicSceneInfos.try_emplace(_sceneID, SceneInfoData{_sceneName, _params});
}

std::string SceneManager::GetSceneName(EnumSceneType _sceneID) {
    auto it = dicSceneInfos.find(_sceneID);
    if (it != dicSceneInfos.end()) return it->second.SceneName;
    Log::Write("This Scene is not register! ID: " + std::to_string(static_cast<int>(_sceneID)));
    return "";
}

void SceneManager::ChangeScene(EnumSceneType _SceneType) {
    if (LoadingSceneUI::action) LoadingSceneUI::action->ShowLoadingSceneUI();
    UIManager::CloseUIAll();
    // The flag is used up only by a change to the level list; other targets leave it set.
    if (bReturnToEditor && _SceneType == EnumSceneType::LevelScene) {
        bReturnToEditor = false;
        _SceneType = EnumSceneType::LevelEditor;
    }
    DataManager::ChangeSceneType = _SceneType;
    Scenes::Load(LoadingScene::kName);
}
