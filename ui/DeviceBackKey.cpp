#include "ui/DeviceBackKey.h"

#include <algorithm>

#include "platform/runtime/Input.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

// Panels over which the key closes the top panel instead of asking to quit. The language choice
// sits beside the settings.
constexpr UIPanelType kMainFlowPanels[] = {
    UIPanelType::BuyGold,        UIPanelType::LoveSale, UIPanelType::Challenge,
    UIPanelType::GameQuit,       UIPanelType::Setting,  UIPanelType::AwardCatalogue,
    UIPanelType::Lottery,        UIPanelType::BuyLives, UIPanelType::Play,
    UIPanelType::Notice,         UIPanelType::Login,    UIPanelType::Sign,
    UIPanelType::SelectLanguage,
};

// In a level, in the order the key looks at them: shops and questions, the panels of the
// attempt, then the special awards.
constexpr UIPanelType kLevelPanels[] = {
    UIPanelType::BuyGold,  UIPanelType::LoveSale, UIPanelType::Challenge,
    UIPanelType::GameQuit, UIPanelType::Setting,  UIPanelType::AwardCatalogue,
    UIPanelType::Lottery,  UIPanelType::BuyLives, UIPanelType::Play,
    UIPanelType::Notice,   UIPanelType::Login,    UIPanelType::BuySkill,
    UIPanelType::Pause,    UIPanelType::Hint,     UIPanelType::SpecialAwards,
};

template <size_t N>
bool AnyOpen(const UIPanelType (&types)[N]) {
    const std::vector<UIPanelType> open = UI::OpenPanelTypes();
    return std::any_of(std::begin(types), std::end(types), [&open](UIPanelType type) {
        return std::find(open.begin(), open.end(), type) != open.end();
    });
}

bool CloseReadBuy() {
    auto readBuy = UIManager::dicOpenUIs.find(EnumUIType::ReadBuy);
    if (readBuy == UIManager::dicOpenUIs.end() || !readBuy->second) return false;
    UIManager::CloseUI(EnumUIType::ReadBuy);
    return true;
}

}  // namespace

void DeviceBackKey::Update() {
    if (Input::GetBackKeyDown()) Press();
}

void DeviceBackKey::Press() {
    if (CloseReadBuy()) return;
    if (!AnyOpen(kMainFlowPanels))
        UI::OpenPanel(UIPanelType::GameQuit);
    else
        UI::ClosePanel(true, false);
}

bool DeviceBackKey::CloseLevelPanel() {
    if (CloseReadBuy()) return true;
    if (!AnyOpen(kLevelPanels)) return false;
    UI::ClosePanel(true, false);
    return true;
}
