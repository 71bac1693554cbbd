#pragma once

#include <map>
#include <string>
#include <vector>

enum class EnumSceneType {
    None = 0,
    StartGame = 1,
    MainScene = 2,
    LevelScene = 3,
    GameScene = 4,
    LevelEditor = 5,
};

// A registered scene: its name and its parameters (empty for every scene of the game).
struct SceneInfoData {
    std::string SceneName;
    std::vector<std::string> Params;
};

// The registry of the game's named scenes, by id. It also makes the scenes whose objects the game
// builds itself known to the runtime, so that they can be loaded by name.
class SceneManager {
  public:
    static inline std::map<EnumSceneType, SceneInfoData> dicSceneInfos;

    // Registers the four named scenes once; later calls do nothing.
    static void InitSceneInfo();
    // Adds an entry unless the id is already registered.
    static void RegisterScene(EnumSceneType _sceneID, const std::string& _sceneName,
                              const std::vector<std::string>& _params = {});
    // The registered name, or empty (with a log line) for an id that is not registered.
    static std::string GetSceneName(EnumSceneType _sceneID);
};
