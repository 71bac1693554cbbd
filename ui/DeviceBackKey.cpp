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

bool AnyMainFlowPanelOpen() {
    const std::vector<UIPanelType> open = UI::OpenPanelTypes();
    return std::any_of(std::begin(kMainFlowPanels), std::end(kMainFlowPanels),
                       [&open](UIPanelType type) {
                           return std::find(open.begin(), open.end(), type) != open.end();
                       });
}

}  // namespace

void DeviceBackKey::Update() {
    if (Input::GetBackKeyDown()) Press();
}

void DeviceBackKey::Press() {
    auto readBuy = UIManager::dicOpenUIs.find(EnumUIType::ReadBuy);
    if (readBuy != UIManager::dicOpenUIs.end() && readBuy->second) {
        UIManager::CloseUI(EnumUIType::ReadBuy);
    } else if (!AnyMainFlowPanelOpen()) {
        UI::OpenPanel(UIPanelType::GameQuit);
    } else {
        UI::ClosePanel(true, false);
    }
}
