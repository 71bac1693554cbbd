/*
 * Answers questions about a level from two tables, without loading the level, and works out from a
 * LevelRecord the type and number its table row should hold. Table reads go through Cell, which
 * gives nullopt for a missing row, a missing column or a text that is no number, so the callers
 * fall back to their defaults.
 */
#include "level/LevelCatalogue.h"

#include "level/DataManager.h"
#include "level/Decimal.h"
#include "level/LevelReader.h"

namespace {

std::optional<int> Cell(const DataTable& table, const std::string& row, const std::string& column) {
    auto r = table.find(row);
    if (r == table.end()) return std::nullopt;
    auto c = r->second.find(column);
    if (c == r->second.end()) return std::nullopt;
    return Decimal::Parse(c->second);
}

bool HasTarget(const LevelRecord& record, const std::string& key) {
    for (const auto& target : record.ObjTarget)
        if (target.key == key) return true;
    return false;
}

}  // namespace

std::string LevelCatalogue::RowKey(int level) {
    const std::string number = std::to_string(level);
    // With the switch at 2, level 30 reads row "30_1"; levels above 100 have no variant row.
    if (level <= 25 && DataManager::GetDBKey("DB_Level_10_Type", 0) == 2) return number + "_1";
    if (level >= 26 && level <= 100 && DataManager::GetDBKey("DB_Level_Type", 0) == 2)
        return number + "_1";
    return number;
}

int LevelCatalogue::Type(int level) {
    if (level == 417 || level == 471) return 1;
    const std::optional<int> type = Cell(DataManager::dDatalevelSelect, RowKey(level), "type");
    if (!type || *type < 1 || *type > kTypes) return 1;
    return *type;
}

int LevelCatalogue::Number(int level) {
    return Cell(DataManager::dDatalevelSelect, RowKey(level), "iNumber").value_or(0);
}

std::string LevelCatalogue::RemarkKey(int level) {
    return "Level_Type_" + std::to_string(Type(level));
}

std::string LevelCatalogue::ButtonArt(int type, bool lit) {
    return "Img/map/level_btn" + std::to_string(type) + (lit ? "" : "_0");
}

int LevelCatalogue::ButtonRow(int level) {
    // Level 100 takes row 100, level 101 row 1 and level 250 row 50.
    const int row = level % kButtonRows;
    return row == 0 ? kButtonRows : row;
}

Vector2 LevelCatalogue::ButtonPlace(int level) {
    const std::string row = std::to_string(ButtonRow(level));
    const auto x = Cell(DataManager::dDataMapBtnConf, row, "x");
    const auto y = Cell(DataManager::dDataMapBtnConf, row, "y");
    if (!x || !y) return {0, 0};
    // x is taken from the page's middle and y is turned upside down: 100, 200 becomes -260, 1080.
    return {static_cast<float>(*x - kPageWidth / 2), static_cast<float>(kPageHeight - *y)};
}

// The first match wins: a tiger level with few moves is 2, not 6.
int LevelCatalogue::TypeOf(const LevelRecord& record) {
    if (record.levelTpye == LevelsType::TIGER) return 2;
    if (record.levelTpye == LevelsType::WOLF) return 3;
    if (record.levelTpye == LevelsType::DIBAN || record.bDIBAN) return 4;
    if (HasTarget(record, "DG")) return 5;
    if (record.iConfigMove <= kHardLevelMoves) return 6;
    return 1;
}

int LevelCatalogue::NumberOf(const LevelRecord& record) {
    return record.iConfigMove;
}
