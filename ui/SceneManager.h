#pragma once

#include <map>
#include <string>
#include <vector>

#include "level/EnumSceneType.h"

// A registered scene: its name and its parameters (empty for every scene of the game).
struct SceneInfoData {
    std::string SceneName;
    std::vector<std::string> Params;
};

// The registry of the game's named scenes, by id, and the one way from scene to scene. The runtime
// learns how to build each scene from the program that runs the game (app/), which sits above
// every scene's folder.
class SceneManager {
  public:
    static inline std::map<EnumSceneType, SceneInfoData> dicSceneInfos;
    // A level played from the level editor: the attempt's way back to the map leads back to the
    // editor instead, once.
    static inline bool bReturnToEditor = false;

    // Registers the four named scenes once; later calls do nothing.
    static void InitSceneInfo();
    // Adds an entry unless the id is already registered.
    static void RegisterScene(EnumSceneType _sceneID, const std::string& _sceneName,
                              const std::vector<std::string>& _params = {});
    // The registered name, or empty (with a log line) for an id that is not registered.
    static std::string GetSceneName(EnumSceneType _sceneID);
    // Moves to another scene through the loading scene: shows the loading overlay, closes the
    // registry dialogs, remembers the target in DataManager::ChangeSceneType and loads
    // "LoadingScene", which then loads the target. The map stands for the level editor after a
    // level played from it.
    static void ChangeScene(EnumSceneType _SceneType);
};
