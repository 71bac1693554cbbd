#include "ui/GameSceneUI.h"

#include "level/DataManager.h"
#include "ui/UIManager.h"

void GameSceneUI::SetUI(const UIParamList& params) {
    BaseUI::SetUI(params);
    // Opened with the scene, so level play finds the overlay when it takes the level over.
    UIManager::OpenUI(false, {EnumUIType::GamePanelUI});
    DataManager::bGameingOpenUI = false;
}

GameObject* GameSceneUI::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("GameSceneUI", parent);
    root->AddComponent<GameSceneUI>();
    return root;
}
