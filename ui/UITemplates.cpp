/*
 * Pairs six prefab paths with the functions that build their templates, at most once per run.
 * Three paths are literals; the others come from UIPathDefines, keyed by EnumUIType.
 */
#include "ui/UITemplates.h"

#include "platform/runtime/Prefabs.h"
#include "ui/EnumUIType.h"
#include "ui/GameQuitPanel.h"
#include "ui/GameSceneUI.h"
#include "ui/LoadingSceneUI.h"
#include "ui/MessagePanel.h"
#include "ui/MessageUI.h"
#include "ui/SelectLanguagePanel.h"

void UITemplates::Register() {
    static bool done = false;
    if (done) return;
    // Set before registering, so a nested call returns at once. The flag is a plain bool, so calls
    // must not overlap on different threads.
    done = true;
    Prefabs::Register("Prefabs/UI/MessagePanel", MessagePanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/GameQuitPanel", GameQuitPanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/SelectLanguagePanel", SelectLanguagePanel::BuildTemplate);
    Prefabs::Register(UIPathDefines::GetPrefabPathByType(EnumUIType::MessageUI),
                      MessageUI::BuildTemplate);
    Prefabs::Register(UIPathDefines::GetPrefabPathByType(EnumUIType::LoadingSceneUI),
                      LoadingSceneUI::BuildTemplate);
    Prefabs::Register(UIPathDefines::GetPrefabPathByType(EnumUIType::GameSceneUI),
                      GameSceneUI::BuildTemplate);
}
