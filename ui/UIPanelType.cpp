/*
 * Converts panel values to names and back through one table in which a name's position is its enum
 * value. Both lookups rest on that order, so a new value needs its name at the matching index.
 */
#include "ui/UIPanelType.h"

#include <algorithm>
#include <array>

namespace {

// The fixed size does not catch a dropped name: later names would shift down one and the last slot
// would be null.
const std::array<const char*, 59> kNames = {
    "Play",           "Play2",         "Play3",          "Play4",
    "Shop",           "Setting",       "SuperSale",      "BuyDaojuLb1",
    "BuyDaojuLb2",    "LoveSale",      "Friends",        "Sign",
    "BuyGold",        "BuyLives",      "BuySkill",       "Invite",
    "FreeDrops",      "Win",           "Lose",           "LoseBuyStep",
    "Pause",          "Exit",          "ReadyGo",        "CdKey",
    "Lottery",        "Challenge",     "Lives",          "GoogleVideo",
    "Message",        "RateUs",        "BuyOneHLibao",   "BuyCoinCarnal",
    "TipWin",         "ReadyWin",      "SaleChina",      "WinChina",
    "FreeDropsChina", "SignChina",     "Login",          "BuyChina",
    "BeiBao",         "BuyLivesChina", "CdKey2",         "LoseChina",
    "VipRewardChina", "play7",         "Unlook",         "ReadBuy",
    "SugerGift",      "PrivacyPolicy", "TermsOfService", "SelectLanguage",
    "AwardCatalogue", "Help",          "Hint",           "GameQuit",
    "SpecialAwards",  "Protocol",      "Notice",
};

}  // namespace

std::string UIPanelTypeName(UIPanelType type) {
    // A negative value wraps to a huge size_t, so the single upper bound rejects both ends.
    const auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : "";
}

std::optional<UIPanelType> ParseUIPanelType(const std::string& name) {
    // Compares text, not pointers, and case counts: "GameQuit" is found at index 55, "gamequit" is
    // not.
    auto it = std::find(kNames.begin(), kNames.end(), name);
    if (it == kNames.end()) return std::nullopt;
    return static_cast<UIPanelType>(it - kNames.begin());
}

bool HasPanelClass(UIPanelType type) {
    switch (type) {
        case UIPanelType::Play2:
        case UIPanelType::Play3:
        case UIPanelType::Play4:
        case UIPanelType::Shop:
        case UIPanelType::SignChina:
        case UIPanelType::BuyLivesChina:
        case UIPanelType::play7:
            return false;
        default:
            // The name test rejects values outside the table, such as 59.
            return !UIPanelTypeName(type).empty();
    }
}
