/*
 * Keeps scene names in a static map and looks them up by id. InitSceneInfo fills it only while it
 * is empty, so it has to run before other registrations.
 */
#include "profile/SceneManager.h"

#include "platform/runtime/Log.h"

void SceneManager::InitSceneInfo() {
    if (!dicSceneInfos.empty()) return;
    RegisterScene(EnumSceneType::MainScene, "MainScene");
    RegisterScene(EnumSceneType::LevelScene, "LevelScene");
    RegisterScene(EnumSceneType::GameScene, "GameScene");
    RegisterScene(EnumSceneType::LevelEditor, "LevelEditor");
}

void SceneManager::RegisterScene(EnumSceneType _sceneID, const std::string& _sceneName,
                                 const std::vector<std::string>& _params) {
    // An id already present keeps its first name and parameters; try_emplace does not overwrite.
    dicSceneInfos.try_emplace(_sceneID, SceneInfoData{_sceneName, _params});
}

std::string SceneManager::GetSceneName(EnumSceneType _sceneID) {
    auto it = dicSceneInfos.find(_sceneID);
    if (it != dicSceneInfos.end()) return it->second.SceneName;
    Log::Write("This Scene is not register! ID: " + std::to_string(static_cast<int>(_sceneID)));
    return "";
}
