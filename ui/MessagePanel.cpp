/*
 * Shows a message with a title, optional item pictures and one or two buttons. Show stores the
 * content and asks UI to open the panel; the panel's Awake then finds its parts by name, and
 * InitUI fills them from the stored content. BuildTemplate creates the objects behind those
 * lookups, so a name changed in one place must change in the other.
 */
#include "ui/MessagePanel.h"

#include "ui/PanelFrame.h"
#include "ui/UI.h"

namespace {

constexpr float kMessageY = 150;
constexpr float kItemsY = 6;
constexpr float kItemSpacing = 160;
constexpr float kButtonsY = -170;
constexpr float kButtonSpread = 140;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

}  // namespace

void MessagePanelBase::Awake() {
    Guarded([this] {
        // The lookups come first, because InitUI uses the found parts without testing them.
        SetAllMemberValue();
        InitUI();
    });
}

void MessagePanelBase::SetAllMemberValue() {
    detail.S_Title = gameObject->Find("Board/Ribbon/Text");
    detail.S_Message = gameObject->Find("S_Message");
    detail.S_Items = gameObject->Find("S_Items");
    detail.S_OkButton = gameObject->Find("S_OkButton");
    detail.S_CancelButton = gameObject->Find("S_CancelButton");
    detail.S_CloseButton = gameObject->Find("Board/S_CloseButton");
}

void MessagePanel::Show(Content next) {
    // Stored before the panel opens, since InitUI reads it. There is one shared content, so a
    // later Show replaces it.
    content = std::move(next);
    UI::OpenPanel(UIPanelType::Message);
}

MessagePanel::~MessagePanel() {
    // Clears the pointer only if it still names this panel, so a newer panel that has registered
    // itself stays reachable.
    if (panel == this) panel = nullptr;
}

void MessagePanel::InitUI() {
    panel = this;
    detail.S_Title->text->text = content.title;
    detail.S_Message->text->text = content.message;
    ShowItems();
    detail.S_OkButton->Find("Text")->text->text = content.okText;
    // An empty cancelText means one button, with OK left in the middle at x 0. Otherwise OK moves
    // to 140, opposite the cancel button that the template puts at -140.
    const bool twoButtons = !content.cancelText.empty();
    detail.S_CancelButton->SetActive(twoButtons);
    if (twoButtons) {
        detail.S_CancelButton->Find("Text")->text->text = content.cancelText;
        detail.S_OkButton->localPosition.x = kButtonSpread;
    }
    PanelFrame::OnClick(detail.S_OkButton.get(), [this] { OnS_OkButton(); });
    PanelFrame::OnClick(detail.S_CancelButton.get(), [this] { OnS_CancelButton(); });
    PanelFrame::OnClick(detail.S_CloseButton.get(), [this] { OnS_CloseButton(); });
}

void MessagePanel::ShowItems() {
    // Centres the row: three items stand at -160, 0 and 160, two at -80 and 80. The size becomes a
    // float before 1 is subtracted, so an empty list cannot wrap around as an unsigned number
    // would.
    const float first = -kItemSpacing * (static_cast<float>(content.items.size()) - 1) / 2;
    for (size_t i = 0; i < content.items.size(); ++i) {
        const Item& item = content.items[i];
        const Vector3 at{first + kItemSpacing * static_cast<float>(i), 0, 0};
        GameObject* slot = PanelFrame::Image(detail.S_Items.get(), "Item" + std::to_string(i),
                                             "Img/ui/slot", {140, 140}, at, 10);
        PanelFrame::Image(slot, "Icon", item.icon, {96, 96}, {0, 4, 0}, 11);
        if (!item.count.empty()) PanelFrame::Badge(slot, "Badge", item.count, {52, 52, 0});
    }
}

void MessagePanel::OnS_OkButton() {
    // Copied before closing, so the call does not depend on the panel or the shared content
    // afterwards. Since the panel is closed first, a callback can call Show for a follow-up
    // message.
    auto onOk = content.onOk;
    OnS_CloseButton();
    if (onOk) onOk();
}

void MessagePanel::OnS_CancelButton() {
    auto onCancel = content.onCancel;
    OnS_CloseButton();
    if (onCancel) onCancel();
}

// The texts here are placeholders that InitUI overwrites, and S_Items is an empty holder that
// ShowItems fills.
GameObject* MessagePanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("MessagePanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    PanelFrame::Box(PanelFrame::Label(root, "S_Message", "", 38, {0, kMessageY, 0},
                                      Rgb(110, 36, 84), Rgb(255, 255, 255), 0, 20),
                    520, 130);
    GameObject::Create("S_Items", root)->localPosition = {0, kItemsY, 0};
    PanelFrame::TextButton(root, "S_OkButton", "OK", PanelFrame::Style::Primary, {0, kButtonsY, 0});
    PanelFrame::TextButton(root, "S_CancelButton", "", PanelFrame::Style::Secondary,
                           {-kButtonSpread, kButtonsY, 0});
    root->AddComponent<MessagePanel>();
    return root;
}
