/*
 * Ties each template path to the function that builds it, so that Prefabs can find a panel or
 * dialog by path. UIManager calls Register before it checks a path with Prefabs::Exists, both when
 * it loads queued dialogs and when it preloads; calls after the first return at once.
 */
#include "ui/UITemplates.h"

#include "platform/runtime/Prefabs.h"
#include "ui/AwardCataloguePanel.h"
#include "ui/BuyGoldPanel.h"
#include "ui/BuyLivesPanel.h"
#include "ui/BuySkillPanel.h"
#include "ui/EnumUIType.h"
#include "ui/GameQuitPanel.h"
#include "ui/GameSceneUI.h"
#include "ui/LegalTextPanel.h"
#include "ui/LoadingSceneUI.h"
#include "ui/LotteryPanel.h"
#include "ui/MessagePanel.h"
#include "ui/MessageUI.h"
#include "ui/SelectLanguagePanel.h"
#include "ui/SettingPanel.h"
#include "ui/SignPanel.h"
#include "ui/SpecialAwardsPanel.h"

void UITemplates::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    // Stack panels are registered under literal paths, so a path that names one of them must match
    // its text exactly to find the builder.
    Prefabs::Register("Prefabs/UI/MessagePanel", MessagePanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/GameQuitPanel", GameQuitPanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/SelectLanguagePanel", SelectLanguagePanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/SignPanel", SignPanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/LotteryPanel", LotteryPanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/AwardCataloguePanel", AwardCataloguePanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/SpecialAwardsPanel", SpecialAwardsPanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/BuyLivesPanel", BuyLivesPanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/BuyGoldPanel", BuyGoldPanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/BuySkillPanel", BuySkillPanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/SettingPanel", SettingPanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/PrivacyPolicyPanel", PrivacyPolicyPanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/TermsOfServicePanel", TermsOfServicePanel::BuildTemplate);
    // The registry dialogs take their paths from the same lookup that UIManager::Queue uses, so a
    // path changed there stays in step on both sides.
    Prefabs::Register(UIPathDefines::GetPrefabPathByType(EnumUIType::MessageUI),
                      MessageUI::BuildTemplate);
    Prefabs::Register(UIPathDefines::GetPrefabPathByType(EnumUIType::LoadingSceneUI),
                      LoadingSceneUI::BuildTemplate);
    Prefabs::Register(UIPathDefines::GetPrefabPathByType(EnumUIType::GameSceneUI),
                      GameSceneUI::BuildTemplate);
}
