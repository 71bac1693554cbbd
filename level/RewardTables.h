#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/DataTable.h"

// One prize: a reward id (what it gives, and its icon "Img/ShowIcon/boosters_icon_" + id) and
// how many.
struct RewardPrize {
    int id = 0;
    int count = 0;
    bool operator==(const RewardPrize&) const = default;
};

// The prize and shop tables read as the daily rewards and the shops use them: the sign-in days
// ("Sign"), the wheel ("zhuanpan"), the video gifts ("AwardCatalogue"), the gift box
// ("TreasureBox"), the coin packs ("BuyGold" with the store's "PayGold") and the gold-priced
// bundles ("BuyDaoJuGoogle"). A row the game cannot use is logged with its place and reads as
// missing; `m3 validate` reports every such fault through Problems.
class RewardTables {
  public:
    static constexpr int kSignDays = 7;
    // Day 7 grants this many prizes, "|"-separated in each column.
    static constexpr int kLastDayPrizes = 3;
    static constexpr int kWheelPositions = 8;
    static constexpr int kWeightColumns = 5;
    static constexpr int kCatalogueGifts = 9;
    static constexpr int kBoxPrizes = 9;
    static constexpr int kCoinPacks = 6;
    // The wheel's own id for unlimited lives, beside the shared ids 1 to 11.
    static constexpr int kWheelInfiniteId = 14;

    struct WheelPrize {
        RewardPrize prize;
        std::array<int, kWeightColumns> weights{};  // "imax0" to "imax4"
    };
    struct Gift {
        RewardPrize prize;
        int spaceTime = 0;  // seconds before the next gift
    };
    struct BoxPrize {
        int weight = 0;
        RewardPrize prize;
    };
    struct CoinPack {
        int iNum = 0;    // gold granted
        int remark = 0;  // picks the coins, bonus and unlimited lives shown
        int iconType = 1;
        std::string PayKey;  // row of "PayGold"
        bool sale = false;   // "tip" is "1"
        std::string EnglishiMoney;
        std::string productId;  // "GooglePay" of the PayGold row
    };
    struct Bundle {
        std::string nameKey;  // text key of its name
        std::vector<RewardPrize> prizes;
        int money = 0;  // gold price
    };

    // The prizes of sign-in day 1 to 7 (three for day 7); empty when the row is broken.
    static std::vector<RewardPrize> SignDay(int day);
    static std::optional<WheelPrize> Wheel(int row);
    static std::optional<Gift> Catalogue(int row);
    // Rows 1 to 9; empty when a row is broken or the weights add up to 0.
    static std::vector<BoxPrize> TreasureBox();
    static std::optional<CoinPack> CoinPackRow(int row);
    // The coin pack whose store product id is productId, in any case.
    static std::optional<int> CoinPackOfProduct(const std::string& productId);
    static std::optional<Bundle> BundleRow(const std::string& key);

    // Ids 1 to 11, and 14 on the wheel.
    static bool IsRewardId(int id, bool wheel = false);

    // Every fault of the prize and shop tables, each naming its table, row and column; `table`
    // gives a table by name, or nullptr when it could not be read.
    using TableLookup = std::function<const DataTable*(const std::string& name)>;
    static std::vector<std::string> Problems(const TableLookup& table);
};
