/*
 * Switches the Button components of a whole object tree by recursion, children at every depth
 * included.
 */
#include "ui/CanvasGroup.h"

#include "platform/runtime/Button.h"

namespace {

void SetButtons(GameObject* object, bool on) {
    for (const auto& behaviour : object->behaviours())
        if (auto* button = dynamic_cast<Button*>(behaviour.get())) button->interactable = on;
    for (GameObject* child : object->children()) SetButtons(child, on);
}

}  // namespace

void CanvasGroup::SetInteractable(GameObject* root, bool on) {
    // Kept even when root is null; then no button changes.
    interactable = on;
    if (root) SetButtons(root, on);
}
