/*
 * Builds a still picture of stacked panels: sweets as a backdrop, a message panel over them, and a
 * notice from the UI registry on top. Build clears the UI first, then adds the layers from back to
 * front, with UIManager::Init ahead of the notice it opens.
 */
#include "app/PanelDemo.h"

#include <string>

#include "board/GameScene.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scenes.h"
#include "ui/DeviceBackKey.h"
#include "ui/MessagePanel.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

constexpr float kNoticeDrop = 445;

// A few rows of sweets under the dim, so the picture shows what a panel covers.
void Backdrop() {
    GameScene::AddBackground();
    const char* keys = "ABCDEF";
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 7; ++col) {
            GameObject* candy = GameObject::Create("Candy");
            candy->sprite = SpriteVisual{};
            // The 6 matches the six letters in keys. Row 1, column 2 gives (5 + 4) % 6 = 3, so
            // 'D'. Neighbours in a row or column always differ.
            candy->sprite->path = std::string("Img/candy/") + keys[(row * 5 + col * 2) % 6];
            candy->sprite->size = {0.8f, 0.8f};
            // Columns run from -2.7 to 2.7 around the centre, rows from -0.2 up to 5.2; a pitch of
            // 0.9 leaves a 0.1 gap between 0.8 sweets.
            candy->localPosition = {(col - 3) * 0.9f, row * 0.9f - 0.2f, 0};
        }
    }
}

void Build() {
    UI::ClearUI();
    Backdrop();
    GameObject::Create("PanelDemo")->AddComponent<DeviceBackKey>();
    MessagePanelContent level;
    level.title = "Level 12";
    level.message = "Collect the sweets\nin 20 moves!";
    level.items = {{"Img/candy/A", "30"}, {"Img/candy/C", "12"}, {"Img/candy/E", "8"}};
    level.okText = "Play";
    level.cancelText = "Later";
    MessagePanel::Show(level);
    UIManager::Init();
    UIManager::OpenUI(EnumUIType::MessageUI,
                      {std::string("No lives"), std::string("A new life comes\nin 29:59"),
                       std::string("Refill")});
    // The notice sits low, so the panel under it shows; its dim still covers the screen.
    auto it = UIManager::dicOpenUIs.find(EnumUIType::MessageUI);
    if (it == UIManager::dicOpenUIs.end() || !it->second) return;
    it->second->localPosition.y = -kNoticeDrop;
    // The backdrop is a child of the notice, so it is raised by what the notice dropped: -445 +
    // 445 = 0.
    it->second->Find("Backdrop")->localPosition.y = kNoticeDrop;
}

}  // namespace

void PanelDemo::Register() {
    Scenes::Register(kName, Build);
}
