#include "ui/UITemplates.h"

#include "platform/runtime/Prefabs.h"
#include "ui/EnumUIType.h"
#include "ui/GameQuitPanel.h"
#include "ui/MessagePanel.h"
#include "ui/MessageUI.h"

void UITemplates::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    Prefabs::Register("Prefabs/UI/MessagePanel", MessagePanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/GameQuitPanel", GameQuitPanel::BuildTemplate);
    Prefabs::Register(UIPathDefines::GetPrefabPathByType(EnumUIType::MessageUI),
                      MessageUI::BuildTemplate);
}
