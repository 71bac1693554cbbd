#include "level/DataValidator.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/LevelReader.h"
#include "platform/runtime/Resources.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// Fields of each layer's cell code, and the table its field 0 names with the text meaning none.
struct LayerRule {
    size_t fields;
    const char* table;
    const char* none;
};

const std::map<std::string, LayerRule>& LayerRules() {
    static const std::map<std::string, LayerRule> rules = {
        {"sub", {4, "GameSub", ""}},
        {"obj", {4, "GameObj", "@"}},
        {"top", {3, "GameTop", "@"}},
        {"ice", {3, "Ice", "X"}},
        {"transfer", {2, "GameTransfer", "N"}},
        {"barrier", {2, "GameBarrier", "N"}},
    };
    return rules;
}

std::vector<std::string> SplitFields(const std::string& code) {
    std::vector<std::string> fields;
    size_t start = 0;
    size_t end;
    while ((end = code.find('#', start)) != std::string::npos) {
        fields.push_back(code.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

bool IsDecimal(const std::string& text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// "lv12_1.txt" -> 12; nullopt for a name that is not a level file's.
std::optional<int> LevelNumber(const std::string& file) {
    if (file.rfind("lv", 0) != 0) return std::nullopt;
    size_t end = 2;
    while (end < file.size() && std::isdigit(static_cast<unsigned char>(file[end]))) ++end;
    int number = 0;
    // A number too long for an int names no level the game can load.
    auto [ptr, ec] = std::from_chars(file.data() + 2, file.data() + end, number);
    if (end == 2 || ec != std::errc()) return std::nullopt;
    return number;
}

class Checker {
  public:
    DataValidator::Report report;

    void Tables() {
        for (const std::string& name : DataManager::TableNames()) {
            try {
                tables_[name] = DataManager::LoadData("", name, false, "");
                ++report.tables;
            } catch (const DataError& e) {
                report.errors.push_back(e.what());
            }
        }
        SharedKeys();
        DropTables();
    }

    void Levels() {
        const std::string dir = Resources::DataDir() + "/Data/level";
        for (const std::string& file : FilesIn(dir)) {
            ++report.levels;
            Level("Data/level/" + file, LevelNumber(file));
        }
    }

    void Guides() {
        const std::string dir = Resources::DataDir() + "/Data/guide";
        for (const std::string& file : FilesIn(dir)) {
            ++report.guides;
            Guide("Data/guide/" + file);
        }
    }

  private:
    std::map<std::string, DataTable> tables_;

    void Error(const std::string& where, const std::string& what) {
        report.errors.push_back(where + ": " + what);
    }

    bool HasRow(const std::string& table, const std::string& key) const {
        auto it = tables_.find(table);
        return it != tables_.end() && it->second.count(key);
    }

    // The four tables whose keys a target may name share one key space.
    void SharedKeys() {
        std::map<std::string, std::string> owner;
        for (const char* table : {"GameObj", "GameBarrier", "Ice", "GameTop"}) {
            auto it = tables_.find(table);
            if (it == tables_.end()) continue;
            std::vector<std::string> keys;
            for (const auto& [key, row] : it->second)
                if (!key.empty()) keys.push_back(key);
            std::sort(keys.begin(), keys.end());
            for (const std::string& key : keys) {
                auto [first, isNew] = owner.emplace(key, table);
                if (!isNew)
                    Error("Data/" + std::string(table),
                          "row \"" + key + "\" is also a row of " + first->second +
                              "; keys of GameObj, GameBarrier, Ice and GameTop must differ");
            }
        }
    }

    void DropTables() {
        for (const char* table : {"Level1", "Level1_1", "Level2", "Level2_1"}) {
            auto it = tables_.find(table);
            if (it == tables_.end()) continue;
            std::vector<std::string> rows;
            for (const auto& [key, row] : it->second)
                if (!key.empty()) rows.push_back(key);
            std::sort(rows.begin(), rows.end());
            for (const std::string& key : rows) {
                const std::string where = "Data/" + std::string(table) + ": row \"" + key + "\"";
                if (!IsDecimal(key) || std::stoi(key) < 1 || std::stoi(key) > 9) {
                    Error(where, "row keys are the board columns 1 to 9");
                    continue;
                }
                auto col = it->second.at(key).find("col");
                if (col == it->second.at(key).end()) {
                    Error(where, "has no column \"col\"");
                    continue;
                }
                for (const std::string& piece : SplitOn(col->second, '|'))
                    if (!HasRow("GameObj", piece))
                        Error(where, "drop key \"" + piece + "\" has no row in GameObj");
            }
        }
    }

    static std::vector<std::string> SplitOn(const std::string& text, char separator) {
        std::vector<std::string> parts;
        size_t start = 0;
        while (true) {
            size_t end = text.find(separator, start);
            parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
            if (end == std::string::npos) return parts;
            start = end + 1;
        }
    }

    void Level(const std::string& name, std::optional<int> number) {
        std::optional<std::string> text = Resources::LoadText(name);
        if (!text) {
            Error(name, "cannot be read");
            return;
        }
        LevelRecord record;
        try {
            record = LevelReader::Read(*text, name);
        } catch (const DataError& e) {
            report.errors.push_back(e.what());
            return;
        }
        Keys(name, "gemSpawnChance", record.gemSpawnChance, true);
        SpawnColours(name, record.gemSpawnChance);
        Keys(name, "Objective.target", record.ObjTarget, false);
        Keys(name, "Objective.wolfskill", record.ObjWolfSkill, true);
        Keys(name, "Objective.wolftarget", record.ObjWolfTarget, false);
        if (record.levelMasteryScore1 > record.levelMasteryScore2 ||
            record.levelMasteryScore2 > record.levelMasteryScore3)
            Error(name, "star scores must not fall: levelMasteryScore1 <= 2 <= 3");
        if (record.iConfigMove < 1) Error(name, "\"Objective.imove\" must be at least 1");
        if (record.isOpenGuide && number &&
            !Resources::Exists("Data/guide/lv" + std::to_string(*number)))
            Error(name, "\"isOpenGuide\" is on but Data/guide/lv" + std::to_string(*number) +
                            " does not exist");
        const LevelManager::LayerGrid* grids[] = {&record.sub, &record.top,      &record.obj,
                                                  &record.ice, &record.transfer, &record.barrier};
        for (size_t i = 0; i < LevelReader::LayerNames().size(); ++i)
            Layer(name, LevelReader::LayerNames()[i], *grids[i]);
    }

    void Keys(const std::string& name, const std::string& path,
              const std::vector<LevelManager::LevelObject>& pairs, bool pieces) {
        for (const auto& pair : pairs) {
            const bool known = pieces ? HasRow("GameObj", pair.key)
                                      : HasRow("GameObj", pair.key) ||
                                            HasRow("GameBarrier", pair.key) ||
                                            HasRow("Ice", pair.key) || HasRow("GameTop", pair.key);
            if (!known)
                Error(name, "\"" + path + "\" key \"" + pair.key + "\" has no row in " +
                                (pieces ? "GameObj" : "GameObj, GameBarrier, Ice or GameTop"));
        }
    }

    // Random candies and colour changes draw plain colours from the spawn list.
    void SpawnColours(const std::string& name,
                      const std::vector<LevelManager::LevelObject>& spawn) {
        auto table = tables_.find("GameObj");
        if (table == tables_.end()) return;
        for (const auto& entry : spawn) {
            auto row = table->second.find(entry.key);
            if (row == table->second.end()) continue;
            auto type = row->second.find("type");
            if (type == row->second.end() || !IsDecimal(type->second)) continue;
            const int number = std::stoi(type->second);
            if (number >= 1 && number <= 6) return;
        }
        Error(name, "\"gemSpawnChance\" lists no plain colour (a GameObj key of type 1 to 6)");
    }

    void Layer(const std::string& name, const std::string& layer,
               const LevelManager::LayerGrid& grid) {
        const LayerRule& rule = LayerRules().at(layer);
        const int height = static_cast<int>(grid.size());
        for (int row = 0; row < height; ++row) {
            for (size_t col = 0; col < grid[row].size(); ++col) {
                const std::string& code = grid[row][col];
                // Designers read the file top row first, so report the file's coordinates.
                const std::string where = name + ": board." + layer + "[" +
                                          std::to_string(height - 1 - row) + "][" +
                                          std::to_string(col) + "] \"" + code + "\"";
                const std::vector<std::string> fields = SplitFields(code);
                if (fields.size() != rule.fields || (code.empty() || code.back() != '#')) {
                    Error(where, "a cell code of the " + layer + " layer has " +
                                     std::to_string(rule.fields) + " fields, each ended by \"#\"");
                    continue;
                }
                Cell(where, layer, rule, fields);
            }
        }
    }

    void Cell(const std::string& where, const std::string& layer, const LayerRule& rule,
              const std::vector<std::string>& fields) {
        if (fields[0] != rule.none && !HasRow(rule.table, fields[0]))
            Error(where, "key \"" + fields[0] + "\" has no row in " + rule.table);
        if (layer == "obj") {
            if (fields[1] != "@" && !IsDecimal(fields[1]))
                Error(where, "create-skill \"" + fields[1] + "\" is not a number or \"@\"");
            if (!IsDecimal(fields[2]))
                Error(where, "part index \"" + fields[2] + "\" is not a number");
            if (fields[3] != "@" && fields[3] != "G" && !HasRow("GameObj", fields[3]))
                Error(where, "drop key \"" + fields[3] + "\" has no row in GameObj");
        } else if (layer == "top") {
            if (fields[0].find("SZ") != std::string::npos && fields[2].size() < 4)
                Error(where, "fence flags need four characters (up, down, left, right)");
        }
    }

    void Guide(const std::string& name) {
        std::optional<std::string> text = Resources::LoadText(name);
        if (!text) {
            Error(name, "cannot be read");
            return;
        }
        ordered_json doc;
        try {
            doc = ordered_json::parse(*text);
        } catch (const ordered_json::exception& e) {
            Error(name, std::string("not valid JSON: ") + e.what());
            return;
        }
        if (!doc.is_object()) {
            Error(name, "a tutorial script must be a JSON object");
            return;
        }
        auto count = doc.find("guideListCount");
        if (count == doc.end() || !IsDecimal(Text(*count))) {
            Error(name, "\"guideListCount\" must be a whole number");
            return;
        }
        auto list = doc.find("guideList");
        if (list == doc.end() || !list->is_object()) {
            Error(name, "\"guideList\" must be an object");
            return;
        }
        const int steps = std::stoi(Text(*count));
        for (int i = 1; i <= steps; ++i) Step(name, *list, "Setp" + std::to_string(i));
    }

    void Step(const std::string& name, const ordered_json& list, const std::string& key) {
        const std::string where = name + ": guideList." + key;
        auto step = list.find(key);
        if (step == list.end() || !step->is_object()) {
            Error(where, "the step is missing");
            return;
        }
        for (const char* field : {"BtnText", "sText", "sTextPosX", "sTextPosY", "SpecialUI",
                                  "isguideCandyContr", "guideCandy"})
            if (!step->contains(field)) Error(where, "missing key \"" + std::string(field) + "\"");
        for (const char* field : {"sTextPosX", "sTextPosY", "isguideCandyContr"}) {
            auto value = step->find(field);
            if (value != step->end() && !IsDecimal(Text(*value)))
                Error(where, "\"" + std::string(field) + "\" must be a whole number");
        }
        auto marks = step->find("guideCandy");
        if (marks == step->end() || marks->is_null()) return;
        if (!marks->is_array()) {
            Error(where, "\"guideCandy\" must be an array of rows or null");
            return;
        }
        for (const auto& row : *marks) {
            if (!row.is_array()) {
                Error(where, "\"guideCandy\" rows must be arrays");
                return;
            }
            for (const auto& mark : row)
                if (!IsDecimal(Text(mark))) {
                    Error(where, "\"guideCandy\" mark \"" + Text(mark) + "\" is not a number");
                    return;
                }
        }
    }

    static std::string Text(const ordered_json& value) {
        return value.is_string() ? value.get<std::string>() : value.dump();
    }
};

}  // namespace

DataValidator::Report DataValidator::Run(const std::string& dataDir) {
    Resources::SetDataDir(dataDir);
    Checker checker;
    checker.Tables();
    checker.Levels();
    checker.Guides();
    return checker.report;
}
