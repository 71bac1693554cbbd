#pragma once

#include <optional>
#include <string>

// The panels of the panel stack. Only the values with a panel class open; see HasPanelClass.
enum class UIPanelType {
    Play = 0,
    Play2 = 1,
    Play3 = 2,
    Play4 = 3,
    Shop = 4,
    Setting = 5,
    SuperSale = 6,
    BuyDaojuLb1 = 7,
    BuyDaojuLb2 = 8,
    LoveSale = 9,
    Friends = 10,
    Sign = 11,
    BuyGold = 12,
    BuyLives = 13,
    BuySkill = 14,
    Invite = 15,
    FreeDrops = 16,
    Win = 17,
    Lose = 18,
    LoseBuyStep = 19,
    Pause = 20,
    Exit = 21,
    ReadyGo = 22,
    CdKey = 23,
    Lottery = 24,
    Challenge = 25,
    Lives = 26,
    GoogleVideo = 27,
    Message = 28,
    RateUs = 29,
    BuyOneHLibao = 30,
    BuyCoinCarnal = 31,
    TipWin = 32,
    ReadyWin = 33,
    SaleChina = 34,
    WinChina = 35,
    FreeDropsChina = 36,
    SignChina = 37,
    Login = 38,
    BuyChina = 39,
    BeiBao = 40,
    BuyLivesChina = 41,
    CdKey2 = 42,
    LoseChina = 43,
    VipRewardChina = 44,
    play7 = 45,
    Unlook = 46,
    ReadBuy = 47,
    SugerGift = 48,
    PrivacyPolicy = 49,
    TermsOfService = 50,
    SelectLanguage = 51,
    AwardCatalogue = 52,
    Help = 53,
    Hint = 54,
    GameQuit = 55,
    SpecialAwards = 56,
    Protocol = 57,
    Notice = 58,
};

// How a stack panel enters and leaves: POP slides in from above, STATIC jumps into place.
enum class UIType { POP = 0, STATIC = 1 };

// The enum name of a value ("Play", "GameQuit"); empty for a value outside the enumeration.
std::string UIPanelTypeName(UIPanelType type);
// The value of an enum name, letter for letter; nullopt for any other text.
std::optional<UIPanelType> ParseUIPanelType(const std::string& name);
// Whether the game has a panel class for the value (Play2 to Play4, Shop, SignChina,
// BuyLivesChina and play7 have none and are never opened).
bool HasPanelClass(UIPanelType type);
