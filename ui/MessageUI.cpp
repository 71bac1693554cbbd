/*
 * Shows a short notice whose texts come in as opening parameters. BuildTemplate makes the panel
 * with default words, SetUIparam replaces those for which a parameter was given, and OnStart makes
 * both the OK and the corner button close it.
 */
#include "ui/MessageUI.h"

#include "platform/runtime/Camera.h"
#include "ui/PanelFrame.h"

namespace {

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

}  // namespace

void MessageUI::SetText(const char* path, const UIParamList& params, size_t index) {
    // A missing parameter keeps the template's words: with just a title and a message the button
    // still reads "OK".
    if (index >= params.size()) return;
    // The pointer form of any_cast gives null instead of throwing on another type, so a parameter
    // stored as const char* changes nothing; pass std::string.
    const auto* text = std::any_cast<std::string>(&params[index]);
    GameObject* target = gameObject->Find(path);
    if (text && target) target->text->text = *text;
}

void MessageUI::SetUIparam(const UIParamList& params) {
    SetText("Panel/Board/Ribbon/Text", params, 0);
    SetText("Panel/S_Message", params, 1);
    SetText("Panel/S_OkButton/Text", params, 2);
}

void MessageUI::OnStart() {
    for (const char* path : {"Panel/S_OkButton", "Panel/Board/S_CloseButton"})
        if (GameObject* button = gameObject->Find(path))
            PanelFrame::OnClick(button, [this] { CloseUI(false); });
}

GameObject* MessageUI::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("MessageUI", parent);
    // The dim behind the notice keeps what lies under it out of reach.
    GameObject* backdrop = PanelFrame::Image(
        root, "Backdrop", "Img/ui/mask",
        {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}, {0, 0, 0}, 0);
    // The touch area takes the size from the picture, so the two can't differ.
    backdrop->touch = TouchArea{backdrop->sprite->size, {0, 0}, true};
    GameObject* panel = GameObject::Create("Panel", root);
    GameObject* board = PanelFrame::Board(panel, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "Notice");
    PanelFrame::CloseButton(board, kBoardHeight);
    PanelFrame::Label(panel, "S_Message", "", 36, {0, 30, 0}, Rgb(110, 36, 84), Rgb(0, 0, 0), 0,
                      20);
    PanelFrame::TextButton(panel, "S_OkButton", "OK", PanelFrame::Style::Primary, {0, -80, 0});
    root->AddComponent<MessageUI>();
    return root;
}
