/*
 * Puts a single short notice on the canvas. Show removes earlier toasts, builds the picture and
 * its label, and adds DelayDisablePopup to it; Shown reads the label back.
 */
#include "ui/Toast.h"

#include "level/DataManager.h"
#include "ui/DelayDisablePopup.h"
#include "ui/PanelFrame.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

constexpr float kY = -420;
constexpr float kTextWidth = 560;
// Above the registry's dialogs too.
constexpr int kOrder = UIManager::kDialogOrder + 500;

}  // namespace

GameObject* Toast::Show(const std::string& textKey) {
    GameObject* canvas = UI::CanvasTransform();
    // Old toasts are found by name alone, so no other direct child of the canvas may be called the
    // same.
    for (GameObject* child : canvas->children())
        if (child->name == kName) GameObject::Destroy(child);
    GameObject* toast =
        PanelFrame::Image(canvas, kName, "Img/ui/toast", {620, 110}, {0, kY, 0}, kOrder);
    GameObject* text = PanelFrame::Label(toast, "Text", "", 36, {0, 2, 0}, {1, 1, 1, 1},
                                         {0.2f, 0.05f, 0.15f, 1}, 0.3f, kOrder + 1);
    DataManager::SetLanguageFont(text, {1, 1, 1, 1}, {0.2f, 0.05f, 0.15f, 1}, 0.3f, textKey,
                                 "Public");
    text->text->maxWidth = kTextWidth;
    toast->AddComponent<DelayDisablePopup>();
    return toast;
}

std::string Toast::Shown() {
    // A replaced toast can still be among the children after Destroy, so destroyed ones are passed
    // over.
    for (GameObject* child : UI::CanvasTransform()->children())
        if (child->name == kName && !child->destroyed()) return child->Find("Text")->text->text;
    return "";
}
