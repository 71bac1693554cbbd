/*
 * Builds and fills a text panel that its two subclasses share, each of them supplying three text
 * keys and its own component. BuildTemplate lays out the board, ribbon, body and OK button with
 * empty strings. Awake later finds those children by name and writes the texts in, so the names
 * and nesting in the two methods have to stay in step.
 */
#include "ui/LegalTextPanel.h"

#include "level/DataManager.h"
#include "ui/PanelFrame.h"

namespace {

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

}  // namespace

void LegalTextPanel::Awake() {
    Guarded([this] {
        DataManager::SetLanguageFont(gameObject->Find("Board/Ribbon/Text"), Rgb(255, 252, 240),
                                     Rgb(122, 44, 6), 0.5f, TitleKey(), "Public");
        DataManager::SetLanguageFont(gameObject->Find("S_Text"), Rgb(110, 36, 84),
                                     Rgb(255, 255, 255), 0, TextKey(), "Public");
        GameObject* ok = gameObject->Find("S_OkButton");
        DataManager::SetLanguageFont(ok->Find("Text"), Rgb(255, 255, 255), Rgb(34, 96, 10), 0.5f,
                                     OkKey(), "Public");
        // OK and the corner cross share one handler, so the panel does not tell them apart.
        PanelFrame::OnClick(ok, [this] { OnS_CloseButton(); });
        PanelFrame::OnClick(gameObject->Find("Board/S_CloseButton"), [this] { OnS_CloseButton(); });
    });
}

// Leaves the component out: LegalTextPanel is abstract, so the subclass's own BuildTemplate adds
// its concrete type to the returned root.
GameObject* LegalTextPanel::BuildTemplate(GameObject* parent, const std::string& name) {
    GameObject* root = GameObject::Create(name, parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    PanelFrame::Label(root, "S_Text", "", 32, {0, 50, 0}, Rgb(110, 36, 84), Rgb(255, 255, 255), 0,
                      20)
        ->text->maxWidth = 520;
    PanelFrame::TextButton(root, "S_OkButton", "", PanelFrame::Style::Primary, {0, -190, 0});
    return root;
}

GameObject* PrivacyPolicyPanel::BuildTemplate(GameObject* parent) {
    GameObject* root = LegalTextPanel::BuildTemplate(parent, "PrivacyPolicyPanel");
    root->AddComponent<PrivacyPolicyPanel>();
    return root;
}

GameObject* TermsOfServicePanel::BuildTemplate(GameObject* parent) {
    GameObject* root = LegalTextPanel::BuildTemplate(parent, "TermsOfServicePanel");
    root->AddComponent<TermsOfServicePanel>();
    return root;
}
