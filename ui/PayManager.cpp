/*
 * Turns finished videos and purchases into rewards, and tells the player when the store or a video
 * is not available. ShowVideo registers a handler that leads to VideoCallBack, which picks the
 * reward by the video's name; Pay leads to ResultPay or to a notice, depending on the outcome.
 * Grants are made first and then displayed through the local Show, which itself changes no
 * balance. Progress such as the gift number and purchase counters is kept in the profile through
 * DataManager keys.
 */
#include "ui/PayManager.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "level/DataManager.h"
#include "level/RewardTables.h"
#include "level/Util.h"
#include "platform/runtime/Ads.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Store.h"
#include "profile/UserManager.h"
#include "ui/AwardCataloguePanel.h"
#include "ui/LotteryPanel.h"
#include "ui/MapController.h"
#include "ui/MessagePanel.h"
#include "ui/SpecialAwardsPanel.h"
#include "ui/Toast.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

// The cast to unsigned char keeps std::tolower defined for bytes above 127, which may be negative
// as plain char.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Where a grant is shown: on the top panel, or on the screen itself.
GameObject* ShowPropParent() {
    BasePanel* top = UI::TopPanel();
    return top ? top->gameObject : nullptr;
}

// Splits the prizes into two parallel lists: counts[i] belongs to ids[i], so both must grow
// together.
void Show(const std::vector<RewardPrize>& prizes) {
    std::vector<int> ids, counts;
    for (const RewardPrize& prize : prizes) {
        ids.push_back(prize.id);
        counts.push_back(prize.count);
    }
    BaseUIAnimation::ShowProp(ids, counts, ShowPropParent());
}

// A key that was never saved counts from 0, so its first use stores 1.
void Count(const std::string& key) {
    DataManager::SaveDBKey(key, DataManager::GetDBKey(key, 0) + 1);
}

void TellStoreUnavailable() {
    MessagePanel::Content message;
    message.title = DataManager::LanguageText("BuyGold_title");
    message.message = DataManager::LanguageText("Store_Unavailable");
    message.okText = DataManager::LanguageText("Notice_OkText");
    MessagePanel::Show(std::move(message));
}

}  // namespace

// Either switch alone turns the test store on. The type checks come before get<bool>, which would
// throw on a value that is not a boolean.
void PayManager::Init() {
    const auto& config = DataManager::dConfig;
    const bool configured = config.is_object() && config.contains(kTestStoreConfig) &&
                            config[kTestStoreConfig].is_boolean() &&
                            config[kTestStoreConfig].get<bool>();
    Store::testStore = configured || DataManager::GetDBKey(kTestStorePref, 0) == 1;
    ready = true;
}

bool PayManager::IsReady() {
    return ready;
}

// The handler is registered before the video starts so that it is in place on completion. It
// captures its own copy of the name, since the reference may not outlive this call.
bool PayManager::ShowVideo(const std::string& type) {
    if (!Ads::IsRewardedVideoReady()) {
        Toast::Show("Video_Unavailable");
        return false;
    }
    // The store routes what every video of its own pays, by the video's name.
    Ads::SetRewardHandler(type, [type] { VideoCallBack(type); });
    return Ads::ShowRewardedVideo(type);
}

// The names are matched exactly, including case; an unknown one is only logged.
void PayManager::VideoCallBack(const std::string& type) {
    Analytics::Event("Video:" + type);
    if (type == "AdFree" || type == "buyGold") {
        GiveVideoGift();
        if (AwardCataloguePanel::panel) AwardCataloguePanel::panel->Refresh();
    } else if (type == "lottery") {
        // A spin paid for with the wheel gone resumes when the wheel opens again.
        if (LotteryPanel::panel)
            LotteryPanel::panel->ActivateTheLuckyDraw();
        else
            DataManager::SaveDBKey("DB_Lottey_ChargesPaid", 1);
    } else if (type == "BoxFree") {
        if (SpecialAwardsPanel::panel) SpecialAwardsPanel::panel->GrantPrize();
    } else {
        Log::Write("VideoCallBack: no reward for the video \"" + type + "\"");
    }
}

// The saved number is that of the last gift, so 0 leads to gift 1, and the last catalogue number
// wraps round to 1. A saved value below 0 also restarts at 1.
bool PayManager::GiveVideoGift() {
    // One gift per cool-down, however often a video completes.
    if (UserManager::GetAdNeedTime() > 0) return false;
    int next = DataManager::GetDBKey("db_AwardCatalogueNumber", 0) + 1;
    if (next > RewardTables::kCatalogueGifts || next < 1) next = 1;
    const auto gift = RewardTables::Catalogue(next);
    DataManager::SaveDBKey("db_AwardCatalogueNumber", next);
    if (gift) {
        MapController::SendReward(gift->prize.id, gift->prize.count);
        Show({gift->prize});
    }
    // The cool-down starts, and the number has moved on, even when the catalogue has no row for
    // it; only the return value tells the difference.
    UserManager::SetAdCoolingTime();
    return gift.has_value();
}

// The lower-case id is captured by value because the purchase result may arrive after this call
// has returned.
void PayManager::Pay(const std::string& productId) {
    const std::string id = Lower(productId);
    Analytics::Event("Pay:" + id);
    Store::Purchase(id, [id](bool completed) {
        if (completed)
            ResultPay(id);
        else
            TellStoreUnavailable();
    });
}

// Gives 30 minutes, 1, 2 or 5 hours, and 0 for a pack without unlimited lives. Keep new values
// multiples of 1800, because ResultPay shows them as a count of half hours.
int PayManager::PackInfiniteSeconds(int remark) {
    switch (remark) {
        case 660:
            return 1800;
        case 1320:
            return 3600;
        case 4400:
            return 7200;
        case 8800:
            return 18000;
        default:
            return 0;
    }
}

// An id that matches no pack returns before anything is granted or counted.
void PayManager::ResultPay(const std::string& productId) {
    const auto row = RewardTables::CoinPackOfProduct(productId);
    const auto pack = row ? RewardTables::CoinPackRow(*row) : std::nullopt;
    if (!pack) {
        Log::Write("ResultPay: no coin pack sells \"" + productId + "\"; nothing granted");
        return;
    }
    MapController::SendReward(6, pack->iNum);
    std::vector<RewardPrize> shown{{6, pack->iNum}};
    if (const int seconds = PackInfiniteSeconds(pack->remark); seconds > 0) {
        UserManager::AddLoveInfiniteSeconds(seconds);
        // This entry is for display only; the time itself was added just above. For example, 18000
        // seconds are shown as 10.
        shown.push_back({8, seconds / 1800});
    }
    UserManager::addGoldLog(pack->iNum);
    UserManager::addTopUpCount();
    Count("PayKeyLog" + Lower(productId));
    // "morrowfel_499_01" counts under "db_BuyGold499".
    const std::string lower = Lower(pack->productId);
    // Takes the part between the first and last underscore: in the example from is 10 and to is
    // 13, giving "499". Without an underscore, npos + 1 wraps to 0 and the check fails; with just
    // one, to lies before from, so nothing is counted either.
    const size_t from = lower.find('_') + 1, to = lower.rfind('_');
    if (from > 0 && to > from) Count("db_BuyGold" + lower.substr(from, to - from));
    DataManager::SaveDBKey("DBbFirstBuy", 1);
    DataManager::SaveDBKey("DB_PayLastTime", Util::GetNowTime());
    Show(shown);
    Toast::Show("Store_Thanks");
}

// Takes no payment itself, and does nothing for an unknown key. All prizes are granted before they
// are shown together.
void PayManager::PayGive(const std::string& key) {
    const auto bundle = RewardTables::BundleRow(key);
    if (!bundle) return;
    for (const RewardPrize& prize : bundle->prizes)
        MapController::SendReward(prize.id, prize.count);
    Show(bundle->prizes);
}
