/*
 * Maps a dialog type to its enum name and to the path of its template. The name table is indexed
 * by the enum's numeric value, and most paths are built from the name, so the order of the table
 * decides which template a type gets.
 */
#include "ui/EnumUIType.h"

#include <array>

namespace {

// Entry i must name the enum value i: ReadBuy is 42 and stands at index 42. A new value needs its
// name here and a larger size; a size raised without a name leaves a null pointer that cannot
// become a std::string.
const std::array<const char*, 57> kNames = {
    "TestOne",
    "TestTwo",
    "MainSceneUI",
    "GameSceneUI",
    "LoadingbyIn",
    "LoadingbyOut",
    "PlayUI",
    "LoveSaleUI",
    "SuperSaleUI",
    "SignUI",
    "SignChinaUI",
    "FriendsUI",
    "InviteUI",
    "SendLivesUI",
    "SettingUI",
    "PauseUI",
    "ExitUI",
    "UnlookUI",
    "LoadFail",
    "UpdateTipUI",
    "CdKeyUI",
    "CdKey2UI",
    "ChallengeUI",
    "LoseBuyStepUI",
    "LoseUI",
    "BeiBaoUI",
    "BuyLivesChinaUI",
    "BuyChinaUI",
    "SaleChinaUI",
    "LotteryUI",
    "BuyGoldUI",
    "RateUsUI",
    "FreeDropsUI",
    "FreeDropsChinaUI",
    "GoogleVideoUI",
    "VipReward1UI",
    "VipReward2UI",
    "VipRewardChinaUI",
    "BuyLivesUI",
    "WinUI",
    "GamePanelUI",
    "ReadyGoUI",
    "ReadBuy",
    "ReadyWinUI",
    "TipWinUI",
    "BuySkillUI",
    "LoadingSceneUI",
    "LivesUI",
    "AskLivesUI",
    "MessageUI",
    "BuySaleUI",
    "BuyDaojuLbUI1",
    "BuyDaojuLbUI2",
    "FaceBookJoinUI",
    "BuyGoldSaleUI",
    "GoodRepuationUI",
    "BuyGoldActivityUI",
};

}  // namespace

std::string EnumUITypeName(EnumUIType type) {
    // None is -1 and would fail the range test below, so it is answered first.
    if (type == EnumUIType::None) return "None";
    const auto i = static_cast<size_t>(type);
    // A negative value turns into a huge size_t, so this one comparison rejects both ends.
    return i < kNames.size() ? kNames[i] : "";
}

std::string UIPathDefines::GetPrefabPathByType(EnumUIType type) {
    switch (type) {
        case EnumUIType::TestOne:
            return "Prefabs/UI/TestUIOne";
        case EnumUIType::TestTwo:
            return "Prefabs/UI/TestUITwo";
        case EnumUIType::LoadingbyIn:
            return "Prefabs/UI/LoadingUIByIn";
        case EnumUIType::LoadingbyOut:
            return "Prefabs/UI/LoadingUIByOut";
        case EnumUIType::BuyDaojuLbUI1:
            return "Prefabs/UI/BuyDaojuLb1";
        case EnumUIType::BuyDaojuLbUI2:
            return "Prefabs/UI/BuyDaojuLb2";
        case EnumUIType::None:
            return "";
        default: {
            const std::string name = EnumUITypeName(type);
            // An unknown value gives an empty path rather than the bare folder; WinUI gives
            // "Prefabs/UI/WinUI".
            return name.empty() ? "" : "Prefabs/UI/" + name;
        }
    }
}
