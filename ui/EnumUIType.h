#pragma once

#include <string>

// The dialogs of the dialog registry.
enum class EnumUIType {
    None = -1,
    TestOne = 0,
    TestTwo = 1,
    MainSceneUI = 2,
    GameSceneUI = 3,
    LoadingbyIn = 4,
    LoadingbyOut = 5,
    PlayUI = 6,
    LoveSaleUI = 7,
    SuperSaleUI = 8,
    SignUI = 9,
    SignChinaUI = 10,
    FriendsUI = 11,
    InviteUI = 12,
    SendLivesUI = 13,
    SettingUI = 14,
    PauseUI = 15,
    ExitUI = 16,
    UnlookUI = 17,
    LoadFail = 18,
    UpdateTipUI = 19,
    CdKeyUI = 20,
    CdKey2UI = 21,
    ChallengeUI = 22,
    LoseBuyStepUI = 23,
    LoseUI = 24,
    BeiBaoUI = 25,
    BuyLivesChinaUI = 26,
    BuyChinaUI = 27,
    SaleChinaUI = 28,
    LotteryUI = 29,
    BuyGoldUI = 30,
    RateUsUI = 31,
    FreeDropsUI = 32,
    FreeDropsChinaUI = 33,
    GoogleVideoUI = 34,
    VipReward1UI = 35,
    VipReward2UI = 36,
    VipRewardChinaUI = 37,
    BuyLivesUI = 38,
    WinUI = 39,
    GamePanelUI = 40,
    ReadyGoUI = 41,
    ReadBuy = 42,
    ReadyWinUI = 43,
    TipWinUI = 44,
    BuySkillUI = 45,
    LoadingSceneUI = 46,
    LivesUI = 47,
    AskLivesUI = 48,
    MessageUI = 49,
    BuySaleUI = 50,
    BuyDaojuLbUI1 = 51,
    BuyDaojuLbUI2 = 52,
    FaceBookJoinUI = 53,
    BuyGoldSaleUI = 54,
    GoodRepuationUI = 55,
    BuyGoldActivityUI = 56,
};

// The enum name of a value ("GamePanelUI"); "None" for None, empty outside the enumeration.
std::string EnumUITypeName(EnumUIType type);

// Template paths of the registry's dialogs.
class UIPathDefines {
  public:
    // "Prefabs/UI/" and the enum name, with the few exceptions of the game's assets; empty for
    // None or a value outside the enumeration.
    static std::string GetPrefabPathByType(EnumUIType type);
};
