/*
 * Shows the tip stored in DataManager::LoadingSceneImageIndex, then loads the scene stored in
 * DataManager::ChangeSceneType, so whoever changes scenes sets both before coming here.
 */
#include "ui/LoadingScene.h"

#include "level/DataManager.h"
#include "platform/runtime/Scenes.h"
#include "ui/LoadingSceneUI.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"

void LoadingScene::Start() {
    LoadingSceneUI::ShowTip(gameObject, DataManager::LoadingSceneImageIndex);
    StartCoroutine(LoadTarget(), "LoadingScene.LoadTarget");
}

Routine LoadingScene::LoadTarget() {
    co_await WaitForSeconds(0.1);
    const EnumSceneType target = DataManager::ChangeSceneType;
    const std::string name = SceneManager::GetSceneName(target);
    UI::ClearUI();
    // A type without a scene name loads nothing, and the check below still lifts the curtain for
    // it unless it is LevelScene.
    if (!name.empty()) Scenes::Load(name);
    // The level list lifts the curtain itself once it is ready.
    if (target != EnumSceneType::LevelScene && LoadingSceneUI::action)
        LoadingSceneUI::action->HideLoadingSceneUI();
}

void LoadingScene::Build() {
    GameObject* screen = GameObject::Create("LoadingScene", UI::CanvasTransform());
    LoadingSceneUI::BuildParts(screen, 0);
    screen->AddComponent<LoadingScene>();
}
