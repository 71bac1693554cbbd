/*
 * Builds the quit question and makes it work. BuildTemplate lays out the children with empty
 * texts; when the panel wakes, it finds them by name, wires the clicks and fills in the texts of
 * the current language. The names used in building and in finding must therefore stay the same.
 */
#include "ui/GameQuitPanel.h"

#include "level/DataManager.h"
#include "platform/runtime/Engine.h"
#include "ui/PanelFrame.h"

namespace {

constexpr float kButtonsY = -90;
constexpr float kButtonSpread = 140;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

}  // namespace

void GameQuitPanelBase::Awake() {
    // If a step throws, the error is logged and the steps after it are skipped, so the order
    // matters: InitUI works with the children found just before.
    Guarded([this] {
        SetAllMemberValue();
        InitUI();
    });
}

void GameQuitPanelBase::SetAllMemberValue() {
    detail.S_QuitButton = gameObject->Find("S_QuitButton");
    detail.S_StayButton = gameObject->Find("S_StayButton");
    detail.S_CloseButton = gameObject->Find("Board/S_CloseButton");
}

GameQuitPanel::~GameQuitPanel() {
    // Another panel may have registered itself since; its pointer must survive this one's
    // destruction.
    if (panel == this) panel = nullptr;
}

void GameQuitPanel::InitUI() {
    panel = this;
    InitLanguageFont();
    PanelFrame::OnClick(detail.S_QuitButton.get(), [this] { OnS_QuitButton(); });
    // Staying and closing are the same act: both use the base handler, which closes the top panel
    // with its exit move.
    PanelFrame::OnClick(detail.S_StayButton.get(), [this] { OnS_CloseButton(); });
    PanelFrame::OnClick(detail.S_CloseButton.get(), [this] { OnS_CloseButton(); });
}

void GameQuitPanel::InitLanguageFont() {
    const Color cream = Rgb(255, 252, 240);
    const Color white = Rgb(255, 255, 255);
    DataManager::SetLanguageFont(gameObject->Find("Board/Ribbon/Text"), cream, Rgb(122, 44, 6),
                                 0.5f, "GameQuit_title", "Public");
    DataManager::SetLanguageFont(gameObject->Find("S_Message"), Rgb(110, 36, 84), Rgb(0, 0, 0), 0,
                                 "GameQuit_Center", "Public");
    // Goes through the buttons held in detail, so SetAllMemberValue has to run first.
    DataManager::SetLanguageFont(detail.S_QuitButton->Find("Text"), white, Rgb(16, 62, 128), 0.5f,
                                 "GameQuit_Quit", "Public");
    DataManager::SetLanguageFont(detail.S_StayButton->Find("Text"), white, Rgb(34, 96, 10), 0.5f,
                                 "GameQuit_keep", "Public");
}

void GameQuitPanel::OnS_QuitButton() {
    Engine::RequestQuit();
}

GameObject* GameQuitPanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("GameQuitPanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    PanelFrame::Label(root, "S_Message", "", 36, {0, 50, 0}, Rgb(110, 36, 84), Rgb(0, 0, 0), 0, 20);
    // The two buttons sit 140 to either side of the centre, quit on the left and stay on the
    // right.
    PanelFrame::TextButton(root, "S_QuitButton", "", PanelFrame::Style::Secondary,
                           {-kButtonSpread, kButtonsY, 0});
    PanelFrame::TextButton(root, "S_StayButton", "", PanelFrame::Style::Primary,
                           {kButtonSpread, kButtonsY, 0});
    // Added last, so the children already exist whenever the panel's Awake looks for them.
    root->AddComponent<GameQuitPanel>();
    return root;
}
