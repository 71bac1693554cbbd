/*
 * Ties the paths of the in-level panels to the functions that build them, and supplies the helpers
 * those panels share. A caption gets its text and font from the language data first, and only then
 * has the level number filled in. CheckLives prepares a notice and passes it to OpenShop, which
 * decides whether the player sees the shop panel or that notice.
 */
#include "play/LevelPanels.h"

#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Prefabs.h"
#include "play/GamePanelUI.h"
#include "play/LoseBuyStepPanel.h"
#include "play/LosePanel.h"
#include "play/PausePanel.h"
#include "play/PlayPanel.h"
#include "play/ReadyGoPanel.h"
#include "play/TipWinPanel.h"
#include "play/UnlookPanel.h"
#include "profile/UserManager.h"
#include "ui/UI.h"

void LevelPanels::Register() {
    // The flag lasts for the whole run of the program, so each builder is registered once however
    // many callers ask for it.
    static bool done = false;
    if (done) return;
    done = true;
    Prefabs::Register("Prefabs/UI/ReadyGoPanel", ReadyGoPanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/TipWinPanel", TipWinPanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/LoseBuyStepPanel", LoseBuyStepPanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/LosePanel", LosePanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/PausePanel", PausePanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/PlayPanel", PlayPanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/UnlookPanel", UnlookPanel::BuildTemplate);
    Prefabs::Register("Prefabs/UI/GamePanelUI", GamePanelUI::BuildTemplate);
}

std::string LevelPanels::FillIn(std::string text, const std::string& value) {
    // The search resumes behind the inserted value, so a value that itself contains "%s" is not
    // expanded again and the loop ends. With value "12", "Level %s" becomes "Level 12"; a text
    // without the mark comes back unchanged.
    for (size_t at = text.find("%s"); at != std::string::npos;
         at = text.find("%s", at + value.size()))
        text.replace(at, 2, value);
    return text;
}

void LevelPanels::SetLevelCaption(GameObject* text, Color face, Color outline, float outlineWidth) {
    DataManager::SetLanguageFont(text, face, outline, outlineWidth, "Level_Interface_Level",
                                 "Public");
    // The caption is read back from the label, so this has to follow SetLanguageFont, which puts
    // the text with its "%s" there.
    if (text && text->text)
        text->text->text = FillIn(text->text->text, std::to_string(LevelManager::iLevelIndex));
}

void LevelPanels::OpenShop(UIPanelType shop, MessagePanel::Content instead) {
    // Without the shop's template the stack would unwind the panel under it.
    auto path = UI::panelPathDict.find(shop);
    // A shop counts as present only when its type has a path and a template is registered at that
    // path.
    if (path == UI::panelPathDict.end() || !Prefabs::Exists(path->second)) {
        MessagePanel::Show(std::move(instead));
        return;
    }
    UI::OpenPanel(shop);
}

bool LevelPanels::CheckLives() {
    if (UserManager::HasLivesToStart()) return true;
    MessagePanel::Content content;
    content.title = DataManager::LanguageText("BuyLives_Title");
    content.message = DataManager::LanguageText("NoLives_Text");
    // The notice shows a heart with "0", as this point is reached only without enough lives.
    content.items = {{"Img/loading/heart", "0"}};
    content.okText = DataManager::LanguageText("Notice_OkText");
    OpenShop(UIPanelType::BuyLives, std::move(content));
    return false;
}
