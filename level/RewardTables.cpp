/*
 * Reads prizes, wheel weights, gifts, coin packs and bundles out of text tables into typed values,
 * checking the cells it uses. The read functions return nullopt on a fault, while the reason stays
 * in the row reader that met it, so reader and result have to be looked at together. They serve
 * two callers: the game's lookups use the tables held by DataManager, log the fault and hand back
 * an empty result, whereas Problems takes its tables from a lookup function and collects the
 * faults of whole tables, clearing the reader between rows.
 */
#include "level/RewardTables.h"

#include <algorithm>
#include <cctype>

#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/Decimal.h"
#include "level/TableReader.h"
#include "platform/runtime/Log.h"

namespace {

// Reads the rows of one table, keeping the first fault it meets.
class RowReader {
  public:
    // The table may be null, which the first read then reports. It is held by pointer, not copied,
    // and must outlive the reader.
    RowReader(const DataTable* table, std::string name) : table_(table), name_(std::move(name)) {}

    // Empty until a read fails. Later faults do not replace the first, so a reader used for
    // several rows has to have this cleared between them, or the faults of later rows are lost.
    std::string problem;

    const std::unordered_map<std::string, std::string>* Row(const std::string& key) {
        // Fail returns nothing, so the comma records the fault and then gives the value to return;
        // the other reads here use the same form.
        if (!table_) return Fail("Data/" + name_ + ": the table could not be read"), nullptr;
        auto row = table_->find(key);
        if (row == table_->end())
            return Fail("Data/" + name_ + ": no row " + DataError::Quote(key)), nullptr;
        return &row->second;
    }

    std::optional<std::string> Text(const std::string& key, const std::string& column) {
        const auto* row = Row(key);
        if (!row) return std::nullopt;
        auto cell = row->find(column);
        // Only an absent column is a fault here; an empty cell is returned as empty text.
        if (cell == row->end()) return Fail(Place(key, column) + ": missing"), std::nullopt;
        return cell->second;
    }

    std::optional<int> Number(const std::string& key, const std::string& column, int least) {
        auto text = Text(key, column);
        if (!text) return std::nullopt;
        return Checked(key, column, *text, least);
    }

    // The "|"-separated numbers of a cell.
    std::optional<std::vector<int>> Numbers(const std::string& key, const std::string& column,
                                            int least) {
        auto text = Text(key, column);
        if (!text) return std::nullopt;
        std::vector<int> values;
        for (const std::string& part : TableReader::Split(*text, '|')) {
            auto value = Checked(key, column, part, least);
            // One bad part fails the whole cell instead of being left out, since a shorter list
            // would pair the later ids with the wrong counts. With least 1, "3|0|5" gives no list.
            if (!value) return std::nullopt;
            values.push_back(*value);
        }
        return values;
    }

    std::optional<RewardPrize> Prize(const std::string& key, const std::string& idColumn,
                                     const std::string& countColumn, bool wheel = false) {
        // Both cells are read before either is tested; if both are bad, the reader keeps the fault
        // of the id.
        auto id = Number(key, idColumn, 1);
        auto count = Number(key, countColumn, 1);
        if (!id || !count) return std::nullopt;
        if (!RewardTables::IsRewardId(*id, wheel))
            return Fail(Place(key, idColumn) + ": " + std::to_string(*id) + " is no reward id"),
                   std::nullopt;
        return RewardPrize{*id, *count};
    }

    // The prizes of "|"-separated id and count lists of the same length.
    std::optional<std::vector<RewardPrize>> Prizes(const std::string& key,
                                                   const std::string& idColumn,
                                                   const std::string& countColumn) {
        auto ids = Numbers(key, idColumn, 1);
        auto counts = Numbers(key, countColumn, 1);
        if (!ids || !counts) return std::nullopt;
        // The loop below indexes both lists by the ids, so equal length is what keeps it in
        // bounds. Ids "1|2" with counts "5|6" give prize 1 five times and prize 2 six times.
        if (ids->size() != counts->size())
            return Fail("Data/" + name_ + ": row " + DataError::Quote(key) + ": " +
                        std::to_string(ids->size()) + " ids in \"" + idColumn + "\" but " +
                        std::to_string(counts->size()) + " counts in \"" + countColumn + "\""),
                   std::nullopt;
        std::vector<RewardPrize> prizes;
        for (size_t i = 0; i < ids->size(); ++i) {
            if (!RewardTables::IsRewardId((*ids)[i]))
                return Fail(Place(key, idColumn) + ": " + std::to_string((*ids)[i]) +
                            " is no reward id"),
                       std::nullopt;
            prizes.push_back({(*ids)[i], (*counts)[i]});
        }
        return prizes;
    }

    void Fail(const std::string& what) {
        if (problem.empty()) problem = what;
    }

    std::string Place(const std::string& key, const std::string& column) const {
        return DataError::RowPlace(name_, key, column);
    }

  private:
    std::optional<int> Checked(const std::string& key, const std::string& column,
                               const std::string& text, int least) {
        const std::string bad = Decimal::Problem(text);
        if (!bad.empty()) return Fail(Place(key, column) + ": " + bad), std::nullopt;
        // Dereferenced without a test of its own, so the text must have passed Decimal::Problem
        // first.
        const int value = *Decimal::Parse(text);
        // The limit itself is allowed: with least 1, "1" passes and "0" is a fault.
        if (value < least)
            return Fail(Place(key, column) + ": " + text + " is below " + std::to_string(least)),
                   std::nullopt;
        return value;
    }

    const DataTable* table_;
    std::string name_;
};

// The days before the last hold one prize, with a single id and count; the last day holds lists.
// The error text below spells out the day and the number of prizes, so it has to change along with
// the constants.
std::optional<std::vector<RewardPrize>> ReadSignDay(RowReader& reader, int day) {
    const std::string key = std::to_string(day);
    if (day < RewardTables::kSignDays) {
        auto prize = reader.Prize(key, "icon", "inumber1");
        if (!prize) return std::nullopt;
        return std::vector<RewardPrize>{*prize};
    }
    auto prizes = reader.Prizes(key, "icon", "inumber1");
    // An empty result already has its fault recorded, so the length is tested only for a list that
    // was read.
    if (prizes && prizes->size() != RewardTables::kLastDayPrizes) {
        reader.Fail("Data/Sign: row \"7\": day 7 lists " + std::to_string(prizes->size()) +
                    " prizes; it grants 3, \"|\"-separated in \"icon\" and \"inumber1\"");
        return std::nullopt;
    }
    return prizes;
}

// Passes true to Prize because the wheel may also hold kWheelInfiniteId. The weights come from
// columns "imax0", "imax1" and so on; a missing one drops the whole row, but a weight of 0 is
// allowed.
std::optional<RewardTables::WheelPrize> ReadWheel(RowReader& reader, int row) {
    const std::string key = std::to_string(row);
    auto prize = reader.Prize(key, "icon", "inumber", true);
    if (!prize) return std::nullopt;
    RewardTables::WheelPrize wheel{*prize, {}};
    for (int c = 0; c < RewardTables::kWeightColumns; ++c) {
        auto weight = reader.Number(key, "imax" + std::to_string(c), 0);
        if (!weight) return std::nullopt;
        wheel.weights[c] = *weight;
    }
    return wheel;
}

std::optional<RewardTables::Gift> ReadGift(RowReader& reader, int row) {
    const std::string key = std::to_string(row);
    auto prize = reader.Prize(key, "icon", "inumber1");
    auto space = reader.Number(key, "spaceTime", 0);
    if (!prize || !space) return std::nullopt;
    return RewardTables::Gift{*prize, *space};
}

// All or nothing: one faulty row drops the whole box, as leaving out a row would change the odds
// of the others. Single weights may be 0 as long as the sum is positive.
std::optional<std::vector<RewardTables::BoxPrize>> ReadBox(RowReader& reader) {
    std::vector<RewardTables::BoxPrize> prizes;
    int total = 0;
    for (int row = 1; row <= RewardTables::kBoxPrizes; ++row) {
        const std::string key = std::to_string(row);
        auto weight = reader.Number(key, "weight", 0);
        auto prize = reader.Prize(key, "icon", "inumber1");
        if (!weight || !prize) return std::nullopt;
        total += *weight;
        prizes.push_back({*weight, *prize});
    }
    if (total <= 0) {
        reader.Fail(
            "Data/TreasureBox: the weights of rows 1 to 9 add up to 0; no prize can be drawn");
        return std::nullopt;
    }
    return prizes;
}

// Joins two tables: the pack's PayKey cell names the row of PayGold that holds the product id. A
// fault goes into the reader of the table it is in, so callers must look at both. The store is
// asked only after the pack's own cells were read, so one call adds a fault to at most one of
// them.
std::optional<RewardTables::CoinPack> ReadCoinPack(RowReader& reader, RowReader& store, int row) {
    const std::string key = std::to_string(row);
    auto iNum = reader.Number(key, "iNum", 1);
    auto remark = reader.Number(key, "remark", 0);
    auto iconType = reader.Number(key, "iconType", 1);
    auto payKey = reader.Text(key, "PayKey");
    auto tip = reader.Text(key, "tip");
    auto money = reader.Text(key, "EnglishiMoney");
    if (!iNum || !remark || !iconType || !payKey || !tip || !money) return std::nullopt;
    auto productId = store.Text(*payKey, "GooglePay");
    if (!productId) return std::nullopt;
    // Text accepts an empty cell, so an empty product id has to be refused here.
    if (productId->empty()) {
        store.Fail(DataError::RowPlace("PayGold", *payKey, "GooglePay") + ": empty");
        return std::nullopt;
    }
    // The tip cell becomes a flag: "1" is true, other text is false and not a fault.
    return RewardTables::CoinPack{*iNum,       *remark, *iconType, *payKey,
                                  *tip == "1", *money,  *productId};
}

// The price may be 0, but each prize needs a count of at least 1.
std::optional<RewardTables::Bundle> ReadBundle(RowReader& reader, const std::string& key) {
    auto name = reader.Text(key, "name");
    auto prizes = reader.Prizes(key, "icon", "inumber");
    auto money = reader.Number(key, "money", 0);
    if (!name || !prizes || !money) return std::nullopt;
    return RewardTables::Bundle{*name, *prizes, *money};
}

// The game's use of a table: a fault is logged once per read, and the row reads as missing.
template <typename T>
std::optional<T> Logged(RowReader& reader, std::optional<T> value) {
    // The reader comes by reference, so the fault recorded while the value argument was being read
    // is visible here. Each way to an empty value in the read functions goes through Fail, so
    // there is a text to log.
    if (!value) Log::Write(reader.problem);
    return value;
}

std::string Lower(std::string text) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Gives Problems a stable order of rows, whatever order the table iterates in. Keys sort as text,
// so "10" comes before "2".
std::vector<std::string> SortedKeys(const DataTable& table) {
    std::vector<std::string> keys;
    for (const auto& [key, row] : table) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

// Ids 1 to 11 are valid everywhere; kWheelInfiniteId counts only when the caller asks for the
// wheel.
bool RewardTables::IsRewardId(int id, bool wheel) {
    return (id >= 1 && id <= 11) || (wheel && id == kWheelInfiniteId);
}

std::vector<RewardPrize> RewardTables::SignDay(int day) {
    // A day out of range gives an empty list without a log line, while a fault in the table gives
    // an empty list and logs it.
    if (day < 1 || day > kSignDays) return {};
    RowReader reader(&DataManager::dDataSign, "Sign");
    return Logged(reader, ReadSignDay(reader, day)).value_or(std::vector<RewardPrize>{});
}

std::optional<RewardTables::WheelPrize> RewardTables::Wheel(int row) {
    RowReader reader(&DataManager::dDatazhuanpan, "zhuanpan");
    return Logged(reader, ReadWheel(reader, row));
}

std::optional<RewardTables::Gift> RewardTables::Catalogue(int row) {
    RowReader reader(&DataManager::dDataAwardCatalogue, "AwardCatalogue");
    return Logged(reader, ReadGift(reader, row));
}

std::vector<RewardTables::BoxPrize> RewardTables::TreasureBox() {
    RowReader reader(&DataManager::dDataTreasureBox, "TreasureBox");
    return Logged(reader, ReadBox(reader)).value_or(std::vector<BoxPrize>{});
}

std::optional<RewardTables::CoinPack> RewardTables::CoinPackRow(int row) {
    RowReader reader(&DataManager::dDataBuyGold, "BuyGold");
    RowReader store(&DataManager::dDataPayGold, "PayGold");
    auto pack = ReadCoinPack(reader, store, row);
    // Logged looks at one reader, but here the fault may sit in either; the store's is used when
    // the pack's own row was fine.
    if (!pack) Log::Write(reader.problem.empty() ? store.problem : reader.problem);
    return pack;
}

// Compares ids without regard to case and returns the first row that matches. A faulty row is
// logged by CoinPackRow and skipped, so the packs after it can still be found.
std::optional<int> RewardTables::CoinPackOfProduct(const std::string& productId) {
    for (int row = 1; row <= kCoinPacks; ++row) {
        auto pack = CoinPackRow(row);
        if (pack && Lower(pack->productId) == Lower(productId)) return row;
    }
    return std::nullopt;
}

std::optional<RewardTables::Bundle> RewardTables::BundleRow(const std::string& key) {
    RowReader reader(&DataManager::dDataBuyDaoJuGoogle, "BuyDaoJuGoogle");
    return Logged(reader, ReadBundle(reader, key));
}

// Reports at most one fault per row, because a reader keeps just its first; a row with two bad
// cells shows the second once the first is corrected. TreasureBox is read as a whole and so adds
// one at most.
std::vector<std::string> RewardTables::Problems(const TableLookup& table) {
    std::vector<std::string> problems;
    auto keep = [&](RowReader& reader) {
        if (!reader.problem.empty()) problems.push_back(reader.problem);
        // Without this the old fault would be added again after each later row and would hide
        // theirs.
        reader.problem.clear();
    };
    auto readable = [&](const char* name) {
        const DataTable* t = table(name);
        // A table the lookup does not give is passed over, and no problem is added for it here.
        return t ? std::optional<RowReader>(RowReader(t, name)) : std::nullopt;
    };
    if (auto reader = readable("Sign"))
        for (int day = 1; day <= kSignDays; ++day) ReadSignDay(*reader, day), keep(*reader);
    if (auto reader = readable("zhuanpan"))
        for (int row = 1; row <= kWheelPositions; ++row) ReadWheel(*reader, row), keep(*reader);
    if (auto reader = readable("AwardCatalogue"))
        for (int row = 1; row <= kCatalogueGifts; ++row) ReadGift(*reader, row), keep(*reader);
    if (auto reader = readable("TreasureBox")) ReadBox(*reader), keep(*reader);
    // The packs are checked only when both tables are there, as each pack needs its row in
    // PayGold.
    if (auto reader = readable("BuyGold"); reader && table("PayGold")) {
        RowReader store(table("PayGold"), "PayGold");
        for (int row = 1; row <= kCoinPacks; ++row) {
            ReadCoinPack(*reader, store, row);
            keep(*reader);
            // Both readers are emptied after each pack, so a fault in the store is listed with the
            // pack that led to it.
            keep(store);
        }
    }
    if (const DataTable* bundles = table("BuyDaoJuGoogle")) {
        RowReader reader(bundles, "BuyDaoJuGoogle");
        for (const std::string& key : SortedKeys(*bundles)) ReadBundle(reader, key), keep(reader);
    }
    return problems;
}
