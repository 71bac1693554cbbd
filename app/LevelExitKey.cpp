/*
 * Offers the way out of a running level through one static Press, reached both from the on-screen
 * button made in Start and from the back key polled in Update. Press keeps no state of its own: it
 * reads the win and lose flags, the open panels and the open dialogs afresh each time.
 */
#include "app/LevelExitKey.h"

#include <vector>

#include "level/DataManager.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Input.h"
#include "play/PassLevel.h"
#include "ui/MessagePanel.h"
#include "ui/PanelFrame.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

void LevelExitKey::Start() {
    GameObject* button = PanelFrame::Image(UI::CanvasTransform(), "LevelExitButton",
                                           "Img/level/back", {72, 72}, {-310, 590, 0}, 20);
    button->touch = TouchArea{{72, 72}, {0, 0}, true};
    button->AddComponent<Button>();
    PanelFrame::OnClick(button, Press);
}

void LevelExitKey::Update() {
    if (Input::GetBackKeyDown()) Press();
}

void LevelExitKey::Press() {
    if (PassLevel::isWinFlag || PassLevel::isLoseFlag) return;
    const std::vector<UIPanelType> open = UI::OpenPanelTypes();
    // Only a message panel that is open alone is closed here; with a second panel open, the press
    // does nothing.
    if (open.size() == 1 && open.front() == UIPanelType::Message && MessagePanel::panel) {
        MessagePanel::panel->OnS_CloseButton();
        return;
    }
    if (!open.empty()) return;
    // LoadingSceneUI is the one dialog that does not block the question.
    for (EnumUIType dialog : UIManager::OpenUITypes())
        if (dialog != EnumUIType::LoadingSceneUI) return;
    MessagePanel::Show({DataManager::LanguageText("ExitTitle"),
                        DataManager::LanguageText("ExitUIRemark2"),
                        {},
                        DataManager::LanguageText("ExitUISureBtn"),
                        DataManager::LanguageText("ExitUIConBtn"),
                        [] { SceneManager::ChangeScene(EnumSceneType::LevelScene); },
                        {}});
}
