/*
 * Checks a data folder's tables, level files and guide scripts, and gathers the faults it finds as
 * lines of text. Both entry points direct Resources to the folder and build a new Checker, whose
 * table pass must come first: it fills the map of parsed tables that the level and guide checks
 * look keys up in. A table that could not be read is absent from that map. A DataError from the
 * table, level or guide readers becomes one more entry in the report, so a single run can show
 * many faults.
 */
#include "level/DataValidator.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "level/CellCode.h"
#include "level/CodeKeys.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/Decimal.h"
#include "level/GuideScript.h"
#include "level/LanguageType.h"
#include "level/LevelCatalogue.h"
#include "level/LevelReader.h"
#include "level/RewardTables.h"
#include "level/TableRules.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Resources.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// Fields of each layer's cell code, and the table its field 0 names with the text meaning none.
struct LayerRule {
    // Layer compares this count exactly, so a code with too many fields is refused just like one
    // with too few.
    size_t fields;
    // The bare table name, without "Data/", because that is how tables_ is keyed.
    const char* table;
    // A field 0 equal to this text passes without a row lookup, such as "N" in the barrier layer.
    const char* none;
};

// The map keys must cover the names in LevelReader::LayerNames(): Layer looks its rule up with
// at(), which throws for a layer that has no entry here.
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

// Drops the value and keeps only whether it parsed; the callers ask Decimal::Problem for the
// wording when it did not.
bool IsDecimal(const std::string& text) {
    return Decimal::Parse(text).has_value();
}

// Offset of the first byte that does not belong to a well-formed UTF-8 character.
std::optional<size_t> FirstBadUtf8(const std::string& text) {
    // i stands on the first byte of a character at each turn, so a fault is reported at the start
    // of the broken character and not at the byte that gave it away. For the bytes 61 C3 28 the
    // result is 1, although 28 is the byte that does not fit.
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        unsigned int point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The high bits of the lead byte give the length, the rest the first bits of the code
        // point. C3 A9: C3 matches the two-byte form and leaves 3, then (3 << 6) | 0x29 gives 233,
        // which is U+00E9.
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            // A continuation byte (80 to BF) or a byte from F8 up cannot start a character.
            return i;
        }
        // The text ends inside the character. Testing this first also keeps text[i + k] below
        // within the text.
        if (i + length > text.size()) return i;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points beyond Unicode are not UTF-8 either.
        static const unsigned int kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // length is 2, 3 or 4 here, so the first two entries of kSmallest are only fillers. The
        // pair C0 80 decodes to 0, which is below 0x80 and therefore overlong.
        if (point < kSmallest[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
            return i;
        i += length;
    }
    return std::nullopt;
}

// The tables a level's board is built from: when one fails, no level can be checked.
const char* const kBoardTables[] = {"GameSub",     "GameObj",      "GameTop",
                                    "GameBarrier", "GameTransfer", "Ice"};

// Returns bare names, sorted because a directory is listed in no fixed order and the report should
// read the same on each run.
std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code overload a folder that cannot be opened gives an empty list instead of
    // an exception, so a data folder without levels or guides counts none.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// "lv12_1.txt" -> 12; nullopt for a name that is not a level file's.
std::optional<int> LevelNumber(const std::string& file) {
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    if (file.rfind("lv", 0) != 0) return std::nullopt;
    // Reading stops at the first character that is no digit, so "lv12.txt" and "lv12_1.txt" both
    // give 12. The cast matters because isdigit is undefined for negative char values.
    size_t end = 2;
    while (end < file.size() && std::isdigit(static_cast<unsigned char>(file[end]))) ++end;
    // A number too long for an int names no level the game can load.
    return Decimal::Parse(std::string_view(file).substr(2, end - 2));
}

// State of one validation run. Tables and faults only accumulate and nothing is cleared, so each
// run needs its own Checker.
class Checker {
  public:
    // Run hands this out whole, while OneLevel returns only the tail of the error list.
    DataValidator::Report report;

    // An empty boardCheck is allowed; LevelText then leaves out the step that builds a board.
    explicit Checker(DataValidator::BoardCheck boardCheck) : boardCheck_(std::move(boardCheck)) {}

    // All tables are loaded before the first check, because the checks look from one table into
    // another: References needs the target tables, and Sounds needs Audio. The order of the later
    // calls is the order of their messages.
    void Tables() {
        // A table that fails does not end the loop, so all broken table files show up in one run.
        for (const std::string& name : DataManager::TableNames()) Table(name);
        SharedKeys();
        DropTables();
        Sounds();
        Columns();
        Numbers();
        References();
        RequiredKeys();
        Texts();
        CodeRows();
        GuideTableTexts();
        RewardTexts();
        Config();
        LevelSelect();
        MapButtons();
    }

    // Needs Tables to have run. report.levels counts the files examined, whether or not they pass,
    // and stays 0 when a board table is lacking.
    void Levels() {
        const std::string dir = Resources::DataDir() + "/Data/level";
        const std::vector<std::string> files = FilesIn(dir);
        for (const char* table : kBoardTables) {
            // With no level files there is nothing left unchecked, so the table's failure gets no
            // second message here.
            if (tables_.count(table) || files.empty()) continue;
            // The table's own fault is reported; every level would only repeat it.
            Error("Data/level", std::to_string(files.size()) +
                                    (files.size() == 1 ? " level file was" : " level files were") +
                                    " not checked because Data/" + table + " could not be read");
            return;
        }
        // A file whose name yields no number is still checked; only its guide file test is left
        // out.
        for (const std::string& file : files) {
            ++report.levels;
            Level("Data/level/" + file, LevelNumber(file));
        }
    }

    // The level's own faults, against the tables of the data folder.
    std::vector<std::string> OneLevel(const std::string& name, const std::string& text,
                                      std::optional<int> number) {
        // The tables must be loaded for the key lookups, but their faults are not part of the
        // answer: the slice begins after them. With 3 table faults and 2 level faults, entries 3
        // and 4 are returned.
        Tables();
        // Has to be read between the two calls, since it marks where the level's own faults begin.
        const size_t tableErrors = report.errors.size();
        LevelText(name, text, number);
        return {report.errors.begin() + static_cast<std::ptrdiff_t>(tableErrors),
                report.errors.end()};
    }

    // Needs Tables for the text keys but not Levels: the level files that a script belongs to are
    // read again in LessonBoards.
    void Guides() {
        const std::string dir = Resources::DataDir() + "/Data/guide";
        for (const std::string& file : FilesIn(dir)) {
            ++report.guides;
            Guide("Data/guide/" + file);
        }
    }

  private:
    // Holds only the tables that were read and parsed, so the presence of a name means the table
    // can be used.
    std::map<std::string, DataTable> tables_;
    DataValidator::BoardCheck boardCheck_;

    void Table(const std::string& name) {
        const std::string file = "Data/" + name;
        std::optional<std::string> text = Resources::LoadText(file);
        if (!text) {
            Error(file, "table file is missing");
            return;
        }
        if (auto bad = FirstBadUtf8(*text)) {
            const auto line = std::count(text->begin(), text->begin() + *bad, '\n') + 1;
            Error(file, "line " + std::to_string(line) + ": text is not UTF-8 (byte " +
                            std::to_string(*bad + 1) + ")");
            return;
        }
        try {
            // With bwww set, LoadData parses the given text, so the bytes checked above are the
            // ones parsed. The right side is evaluated before tables_[name], so a DataError leaves
            // no empty entry behind and Loaded still returns null for this table.
            tables_[name] = DataManager::LoadData("", name, true, *text);
            ++report.tables;
        } catch (const DataError& e) {
            // The exception's text goes in as it is, without the place that Error would put in
            // front.
            report.errors.push_back(e.what());
        }
    }

    // Null means the table was not read; a table that was read but has no rows gives a valid
    // pointer. The pointer leads into tables_, so it must not outlive the Checker.
    const DataTable* Loaded(const char* table) const {
        auto it = tables_.find(table);
        return it == tables_.end() ? nullptr : &it->second;
    }

    // A DataTable has no order of its own, and the sorting gives the messages a fixed one. Keys
    // sort as text, so "10" comes before "2".
    static std::vector<std::string> SortedKeys(const DataTable& table) {
        std::vector<std::string> keys;
        for (const auto& [key, row] : table) keys.push_back(key);
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // A column no row holds is missing from the header, and every row reads as its default.
    void Columns() {
        // One row that has the column is enough to prove that the header has it.
        for (const TableRules::Column& rule : TableRules::ReadColumns()) {
            const DataTable* table = Loaded(rule.table);
            // In a table without rows no column could be found, and each rule would add its own
            // message.
            if (!table || table->empty()) continue;
            const bool held = std::any_of(table->begin(), table->end(), [&](const auto& row) {
                return row.second.count(rule.column) > 0;
            });
            if (!held)
                Error("Data/" + std::string(rule.table),
                      "no column \"" + std::string(rule.column) + "\", which the game reads");
        }
    }

    void Numbers() {
        for (const TableRules::Column& rule : TableRules::NumberColumns()) {
            const DataTable* table = Loaded(rule.table);
            if (!table) continue;
            for (const std::string& key : SortedKeys(*table)) {
                auto value = table->at(key).find(rule.column);
                // A row without the column is no number fault; a column that no row has is left to
                // Columns.
                if (value == table->at(key).end()) continue;
                // An empty result means the text is acceptable; otherwise it is the message
                // itself.
                const std::string problem = Decimal::Problem(value->second);
                if (!problem.empty())
                    Error(DataError::RowPlace(rule.table, key, rule.column), problem);
            }
        }
    }

    void References() {
        for (const TableRules::Reference& rule : TableRules::References()) {
            const DataTable* table = Loaded(rule.table);
            // Both ends must be loaded: with an unread target, each value would look like a
            // missing row.
            if (!table || !Loaded(rule.target)) continue;
            for (const std::string& key : SortedKeys(*table)) {
                auto value = table->at(key).find(rule.column);
                // An absent or empty value names no row, so there is nothing to look up.
                if (value == table->at(key).end() || value->second.empty()) continue;
                // The DataError is built only for its wording and is not thrown.
                if (!HasRow(rule.target, value->second))
                    report.errors.push_back(DataError::NamedRowMissing(rule.table, key, rule.column,
                                                                       value->second, rule.target)
                                                .what());
            }
        }
    }

    void RequiredKeys() {
        // Loaded is asked first because HasRow also answers false for a table that was not read,
        // which would turn one unreadable file into a message for each required key.
        for (const TableRules::Key& rule : TableRules::RequiredKeys())
            if (Loaded(rule.table) && !HasRow(rule.table, rule.key))
                Error("Data/" + std::string(rule.table), "no row \"" + std::string(rule.key) +
                                                             "\" (" + rule.use +
                                                             "), which the game's rules rely on");
    }

    // Every row of the text table has a text in each of the seven languages.
    // The rows the code names itself, which no other data mentions.
    void CodeRows() {
        // kTexts holds whole keys, each of which must exist. kTextFamilies holds beginnings of
        // keys, and a single row that starts with one satisfies it.
        if (const DataTable* texts = Loaded("Language")) {
            for (const char* key : CodeKeys::kTexts)
                if (!texts->count(key))
                    Error("Data/Language",
                          "no row " + DataError::Quote(key) + ", a text the game shows");
            for (const char* family : CodeKeys::kTextFamilies)
                if (std::none_of(texts->begin(), texts->end(), [family](const auto& row) {
                        return row.first.rfind(family, 0) == 0;
                    }))
                    Error("Data/Language", std::string("no row starting with \"") + family +
                                               "\", texts the game shows");
        }
        // Left out when Audio was not read, so that its one load fault does not come back once per
        // sound.
        if (const DataTable* audio = Loaded("Audio"))
            for (const char* name : CodeKeys::kSounds)
                if (!audio->count(name))
                    Error("Data/Audio",
                          "no row " + DataError::Quote(name) + ", a sound the game plays");
    }

    void Texts() {
        const DataTable* table = Loaded("Language");
        if (!table) return;
        for (const std::string& key : SortedKeys(*table)) {
            const auto& row = table->at(key);
            for (LanguageType type : kLanguageTypes) {
                // The language's name is also the name of its column. A missing column and an
                // empty text count as the same fault, and a row lacking three languages gives
                // three messages.
                auto cell = row.find(LanguageTypeName(type));
                if (cell == row.end() || cell->second.empty())
                    Error("Data/Language: row " + DataError::Quote(key),
                          "has no " + LanguageTypeName(type) + " text");
            }
        }
    }

    // A text key that the data names must be a row of the text table.
    void TextKey(const std::string& where, const std::string& key) {
        // Says nothing while Language is unread, so callers need no test of their own.
        if (Loaded("Language") && !HasRow("Language", key))
            Error(where, "text key " + DataError::Quote(key) + " has no row in Language");
    }

    // The tutorial hint panels' explanations are text keys, separated by "|".
    void GuideTableTexts() {
        const DataTable* table = Loaded("GameGuide");
        if (!table) return;
        for (const std::string& key : SortedKeys(*table)) {
            auto explain = table->at(key).find("Explain");
            if (explain == table->at(key).end() || explain->second.empty()) continue;
            // Each piece is looked up by itself, so "a|b" needs the two rows "a" and "b". SplitOn
            // keeps empty pieces, and these are looked up too.
            for (const std::string& text : SplitOn(explain->second, '|'))
                TextKey(DataError::RowPlace("GameGuide", key, "Explain"), text);
        }
    }

    // The prize and shop tables, and the text keys they name.
    void RewardTexts() {
        // Problems gets a lookup function instead of the tables, and receives null for a table
        // that was not read. Its results are complete messages and skip Error.
        for (const std::string& problem : RewardTables::Problems(
                 [this](const std::string& name) { return Loaded(name.c_str()); }))
            report.errors.push_back(problem);
        if (const DataTable* bundles = Loaded("BuyDaoJuGoogle"))
            for (const std::string& key : SortedKeys(*bundles)) {
                auto name = bundles->at(key).find("name");
                // The name may be absent or empty; only a name that is given must be a text key.
                if (name != bundles->at(key).end() && !name->second.empty())
                    TextKey(DataError::RowPlace("BuyDaoJuGoogle", key, "name"), name->second);
            }
    }

    // The parsed object is thrown away: ParseConfig is called only for the DataError it raises on
    // a broken text.
    void Config() {
        std::optional<std::string> text = Resources::LoadText("Data/Config");
        if (!text) {
            Error("Data/Config", "the JSON resource is missing");
            return;
        }
        try {
            DataManager::ParseConfig(*text);
        } catch (const DataError& e) {
            report.errors.push_back(e.what());
        }
    }

    // Every level of the map has its "levelSelect" row (levels 1 to 100 also their "_1" row,
    // which the variant switches read), with a type from 1 to 6 that has its button art.
    void LevelSelect() {
        // Level 7 needs the rows "7" and "7_1", level 101 only "101". With iLevelMax at its
        // initial 900 that makes 1000 keys.
        constexpr int kVariantLevels = 100;
        const DataTable* table = Loaded("levelSelect");
        if (!table) return;
        // Gathers the distinct types in use, so missing art is reported once per type and not once
        // for each level that has it.
        std::set<int> types;
        for (int level = 1; level <= DataManager::iLevelMax; ++level) {
            std::vector<std::string> keys{std::to_string(level)};
            if (level <= kVariantLevels) keys.push_back(keys[0] + "_1");
            for (const std::string& key : keys) {
                auto row = table->find(key);
                if (row == table->end()) {
                    Error("Data/levelSelect", "no row " + DataError::Quote(key) + " for level " +
                                                  std::to_string(level) +
                                                  " (m3 levelselect writes every row)");
                    continue;
                }
                // A row without the column and a value that is no number both end as nullopt and
                // share one message.
                auto type = row->second.count("type") ? Decimal::Parse(row->second.at("type"))
                                                      : std::nullopt;
                if (!type || *type < 1 || *type > LevelCatalogue::kTypes) {
                    Error("Data/levelSelect: row " + DataError::Quote(key),
                          "\"type\" must be a level type from 1 to " +
                              std::to_string(LevelCatalogue::kTypes));
                    continue;
                }
                // Reached only by types within the range, so ButtonArt is asked for no others.
                types.insert(*type);
            }
        }
        // Each type in use needs two images, lit and unlit.
        for (int type : types)
            for (bool lit : {true, false}) {
                const std::string art = LevelCatalogue::ButtonArt(type, lit);
                if (Resources::ImageFile(art).empty())
                    Error("Data/levelSelect", "type " + std::to_string(type) +
                                                  " has no button art " + DataError::Quote(art));
            }
    }

    // The map's button places, rows 1 to 100, inside a 720 x 1280 page.
    void MapButtons() {
        // Extra rows in the table are not looked at; only the rows from 1 to kButtonRows are
        // required.
        const DataTable* table = Loaded("MapBtnConf");
        if (!table) return;
        for (int row = 1; row <= LevelCatalogue::kButtonRows; ++row) {
            const std::string key = std::to_string(row);
            auto found = table->find(key);
            if (found == table->end()) {
                Error("Data/MapBtnConf", "no row " + DataError::Quote(key) +
                                             " (the map places levels by rows 1 to 100)");
                continue;
            }
            // Pairs each column with its own largest value. Both ends are allowed, so an x equal
            // to kPageWidth still passes and one more does not.
            for (auto [column, most] :
                 {std::pair<const char*, int>{"x", LevelCatalogue::kPageWidth},
                  {"y", LevelCatalogue::kPageHeight}}) {
                auto cell = found->second.find(column);
                // The test for a missing cell has to come before its text is used; a missing cell
                // then fails like an unreadable number.
                auto value =
                    cell == found->second.end() ? std::nullopt : Decimal::Parse(cell->second);
                if (!value || *value < 0 || *value > most)
                    Error("Data/MapBtnConf: row " + DataError::Quote(key),
                          std::string("\"") + column + "\" must be a whole number from 0 to " +
                              std::to_string(most));
            }
        }
    }

    // Gives a message the form "place: fault". Texts taken from a DataError carry their own
    // wording and are added to the list directly.
    void Error(const std::string& where, const std::string& what) {
        report.errors.push_back(where + ": " + what);
    }

    // False means either that the row is missing or that the table was not read. A caller that
    // must tell these apart asks Loaded first.
    bool HasRow(const std::string& table, const std::string& key) const {
        auto it = tables_.find(table);
        return it != tables_.end() && it->second.count(key);
    }

    // The four tables whose keys a target may name share one key space.
    void SharedKeys() {
        // Maps a key to the first table in the list that has it. The key index in DataManager can
        // hold one table per key, so a second row with the same key could not be reached through
        // it.
        std::map<std::string, std::string> owner;
        for (const char* table : {"GameObj", "GameBarrier", "Ice", "GameTop"}) {
            auto it = tables_.find(table);
            if (it == tables_.end()) continue;
            std::vector<std::string> keys;
            // Empty keys are left out, so they never count as shared between tables.
            for (const auto& [key, row] : it->second)
                if (!key.empty()) keys.push_back(key);
            std::sort(keys.begin(), keys.end());
            for (const std::string& key : keys) {
                // emplace leaves an existing entry alone, so first still names the earlier table.
                // A key of both GameObj and Ice is reported at Ice, with GameObj as the other
                // owner.
                auto [first, isNew] = owner.emplace(key, table);
                if (!isNew)
                    Error("Data/" + std::string(table),
                          "row \"" + key + "\" is also a row of " + first->second +
                              "; keys of GameObj, GameBarrier, Ice and GameTop must differ");
            }
        }
    }

    // In these tables the row key is a board column and the "col" cell is the list of pieces for
    // it, written as GameObj keys with "|" between them.
    void DropTables() {
        for (const char* table : {"Level1", "Level1_1", "Level2", "Level2_1"}) {
            auto it = tables_.find(table);
            if (it == tables_.end()) continue;
            std::vector<std::string> rows;
            for (const auto& [key, row] : it->second)
                if (!key.empty()) rows.push_back(key);
            std::sort(rows.begin(), rows.end());
            for (const std::string& key : rows) {
                const std::string where =
                    "Data/" + std::string(table) + ": row " + DataError::Quote(key);
                // The number serves only the range test; the row is still looked up by its key
                // text.
                const std::optional<int> column = Decimal::Parse(key);
                if (!column || *column < 1 || *column > 9) {
                    Error(where, "row keys are the board columns 1 to 9");
                    continue;
                }
                auto col = it->second.at(key).find("col");
                if (col == it->second.at(key).end()) {
                    Error(where, "has no column \"col\"");
                    continue;
                }
                // A GameObj that could not be read is reported once, not for every piece here.
                if (!Loaded("GameObj")) continue;
                // Each piece is checked where it stands, so an unknown key listed twice gives two
                // messages.
                for (const std::string& piece : SplitOn(col->second, '|'))
                    if (!HasRow("GameObj", piece))
                        report.errors.push_back(
                            DataError::NamedRowMissing(table, key, "col", piece, "GameObj").what());
            }
        }
    }

    // Every row of the Audio table has a usable volume, and every sound a board table gives a
    // piece has a row there.
    void Sounds() {
        auto audio = tables_.find("Audio");
        // Without Audio neither half of this check has anything to compare with.
        if (audio == tables_.end()) return;
        for (const std::string& clip : SortedKeys(audio->second)) {
            const auto& row = audio->second.at(clip);
            auto volume = row.find("volume");
            // A row without the column is handed on as empty text, so ParseVolume decides both
            // cases.
            const std::string text = volume == row.end() ? "" : volume->second;
            if (!Audio::ParseVolume(text))
                Error("Data/Audio: row \"" + clip + "\"",
                      "volume \"" + text + "\" is not a whole number from 0 to 100");
        }
        for (const char* table : {"GameObj", "GameTop", "GameBarrier"}) {
            auto it = tables_.find(table);
            if (it == tables_.end()) continue;
            for (const std::string& key : SortedKeys(it->second)) {
                auto sound = it->second.at(key).find("sound");
                // A piece may have no sound; only a name that is given must exist in Audio.
                if (sound == it->second.at(key).end() || sound->second.empty()) continue;
                if (!audio->second.count(sound->second))
                    Error("Data/" + std::string(table) + ": row \"" + key + "\"",
                          "sound \"" + sound->second + "\" has no row in Audio");
            }
        }
    }

    // Returns at least one part and keeps empty ones: "a||b" gives "a", "" and "b", and a
    // separator at the end adds an empty last part.
    static std::vector<std::string> SplitOn(const std::string& text, char separator) {
        std::vector<std::string> parts;
        size_t start = 0;
        while (true) {
            size_t end = text.find(separator, start);
            // When no separator is left, npos is passed as the length, which takes the rest of the
            // text.
            parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
            if (end == std::string::npos) return parts;
            start = end + 1;
        }
    }

    void Level(const std::string& name, std::optional<int> number) {
        std::string error;
        // This overload fills error with the reason, which becomes the message for a file that
        // cannot be loaded.
        std::optional<std::string> text = Resources::LoadText(name, error);
        if (!text) {
            Error(name, error);
            return;
        }
        LevelText(name, *text, number);
    }

    // Shared by the folder run and the check of a single text. A text the reader refuses gives one
    // message and ends here, because the checks below need the record; after that each check adds
    // its faults and the next one still runs.
    void LevelText(const std::string& name, const std::string& text, std::optional<int> number) {
        LevelRecord record;
        try {
            record = LevelReader::Read(text, name);
        } catch (const DataError& e) {
            report.errors.push_back(e.what());
            return;
        }
        // Taken after the reading, so that only faults of this level decide whether the board is
        // built, not those of tables or earlier levels.
        const size_t errorsBefore = report.errors.size();
        Objective(name, record);
        Kinds(name, record);
        Extents(name, record);
        // The last argument limits the keys to GameObj; with false, rows of GameBarrier, Ice and
        // GameTop count as well.
        Keys(name, "gemSpawnChance", record.gemSpawnChance, true);
        SpawnColours(name, record.gemSpawnChance);
        Keys(name, "Objective.target", record.ObjTarget, false);
        Keys(name, "Objective.wolfskill", record.ObjWolfSkill, true);
        Keys(name, "Objective.wolftarget", record.ObjWolfTarget, false);
        // Equal scores are allowed: 100, 100, 300 passes, while 100, 300, 200 is reported.
        if (record.levelMasteryScore1 > record.levelMasteryScore2 ||
            record.levelMasteryScore2 > record.levelMasteryScore3)
            Error(name, "star scores must not fall: levelMasteryScore1 <= 2 <= 3");
        if (record.iConfigMove < 1) Error(name, "\"Objective.imove\" must be at least 1");
        // The number leaves out the variant, so lv12 and lv12_1 both ask for Data/guide/lv12.
        // Without a number there is no guide name to test.
        if (record.isOpenGuide && number &&
            !Resources::Exists("Data/guide/lv" + std::to_string(*number)))
            Error(name, "\"isOpenGuide\" is on but Data/guide/lv" + std::to_string(*number) +
                            " does not exist");
        // Must follow the order and length of LevelReader::LayerNames(), because the loop pairs
        // both by index. A grid in the wrong place would be checked by another layer's rule.
        const LevelManager::LayerGrid* grids[] = {&record.sub, &record.top,      &record.obj,
                                                  &record.ice, &record.transfer, &record.barrier};
        for (size_t i = 0; i < LevelReader::LayerNames().size(); ++i)
            Layer(name, LevelReader::LayerNames()[i], *grids[i]);
        // Building a board is only worth it from a level that is otherwise sound.
        if (boardCheck_ && report.errors.size() == errorsBefore)
            if (auto problem = boardCheck_(text, number.value_or(1))) Error(name, *problem);
    }

    // Values the reader maps without complaint but the game cannot play as meant.
    void Objective(const std::string& name, const LevelRecord& record) {
        // Goes back to the JSON for the type code as it was written, since the record holds the
        // mapped type. The at() calls count on a text that LevelReader::Read has accepted.
        const ordered_json& objective = record.dJsonData.at("Objective");
        // Read as a double and cut towards zero, so 2.9 is judged as type 2.
        const int code = static_cast<int>(objective.at("levelTpye").get<double>());
        if (code < 1 || code > 4)
            Error(name, "\"Objective.levelTpye\" is " + std::to_string(code) +
                            "; the level types are 1 common, 2 tiger, 3 wolf and 4 common with a "
                            "floor to clear");
        else
            TextKey(name + ": \"Objective.levelTpye\"", "Level_Type_" + std::to_string(code));
        if (record.levelTpye == LevelsType::COMMON) {
            for (const auto& [slot, animal] : objective.at("targetPeople").items()) {
                // Text also accepts values that are no strings: a number 3 becomes "3" and is
                // reported as an unknown animal instead of raising a JSON type error.
                const std::string text = Text(animal);
                const auto& names = LevelReader::PeopleNames();
                if (std::find(names.begin(), names.end(), text) == names.end())
                    Error(name, "\"Objective.targetPeople." + slot + "\" names " +
                                    DataError::Quote(text) + ", which is no animal of the game");
            }
        }
        // Wolf levels are left out here; Kinds weighs their ObjWolfTarget list against wolfHp.
        if (record.levelTpye != LevelsType::WOLF && record.ObjTarget.empty())
            Error(name, "\"Objective.target\" lists no target, so the level can never be won");
        // Both lists are checked whatever the level's type, so a bad count is found even in a list
        // the type may not need.
        for (const auto* targets : {&record.ObjTarget, &record.ObjWolfTarget})
            for (const LevelManager::LevelObject& target : *targets)
                if (target.value < 1)
                    Error(name, "target " + DataError::Quote(target.key) + " counts " +
                                    std::to_string(target.value) + "; a target needs at least 1");
    }

    // A wolf that cannot be beaten or acts after every move, and a panda that is always ready.
    void Kinds(const std::string& name, const LevelRecord& record) {
        // Stands before the return below because it applies to every level type.
        if (record.iPandaScore < 1)
            Error(name, "\"iPandaScore\" is " + std::to_string(record.iPandaScore) +
                            "; the panda needs a charge of at least 1");
        if (record.levelTpye != LevelsType::WOLF) return;
        // Wider than the int counts it adds up, so that large targets do not overflow the sum.
        long long pieces = 0;
        // A negative count adds 0 and cannot lower the sum. Targets of 5, -2 and 4 make 9 pieces,
        // so a wolfHp of 9 passes and 10 is reported.
        for (const LevelManager::LevelObject& target : record.ObjWolfTarget)
            pieces += std::max(target.value, 0);
        if (record.wolfHp < 1)
            Error(name, "\"Objective.wolfHp\" is " + std::to_string(record.wolfHp) +
                            "; the wolf needs at least 1");
        else if (record.wolfHp > pieces)
            Error(name, "\"Objective.wolfHp\" is " + std::to_string(record.wolfHp) +
                            ", more than the " + std::to_string(pieces) +
                            " pieces of \"Objective.wolftarget\", so the wolf can never be beaten");
        if (record.wolfbout < 2)
            Error(name, "\"Objective.wolfbout\" is " + std::to_string(record.wolfbout) +
                            "; the wolf acts every 2 moves at the most");
    }

    // The reader takes a layer up to the board's size; anything beyond it is a designer's slip.
    void Extents(const std::string& name, const LevelRecord& record) {
        // Measures the layers as written in the file, because only there do surplus rows and cells
        // still show.
        const ordered_json& board = record.dJsonData.at("board");
        const size_t width = static_cast<size_t>(record.GribVisibleSize.width);
        const size_t height = static_cast<size_t>(record.GribVisibleSize.height);
        for (const std::string& layer : LevelReader::LayerNames()) {
            const ordered_json& rows = board.at(layer);
            if (rows.size() > height)
                Error(name, "\"board." + layer + "\" has " + std::to_string(rows.size()) +
                                " rows, the board " + std::to_string(height));
            // Rows beyond the board's height are already covered by the message above, so their
            // width is not examined. With 10 rows on a board of height 9, rows 0 to 8 are
            // measured.
            for (size_t r = 0; r < std::min(rows.size(), height); ++r)
                if (rows[r].size() > width)
                    Error(name, "\"board." + layer + "[" + std::to_string(r) + "]\" has " +
                                    std::to_string(rows[r].size()) + " cells, the board " +
                                    std::to_string(width));
        }
    }

    // path only names the list in the message; the keys come from pairs, and a key listed twice is
    // reported twice.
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
        // Without GameObj the types are unknown, so no judgement is made.
        if (table == tables_.end()) return;
        for (const auto& entry : spawn) {
            auto row = table->second.find(entry.key);
            // An unknown key is passed over because Keys has already reported it.
            if (row == table->second.end()) continue;
            auto type = row->second.find("type");
            if (type == row->second.end()) continue;
            // A type that is no number becomes 0, which lies outside 1 to 6 and so never counts as
            // a colour.
            const int number = Decimal::Parse(type->second).value_or(0);
            // One plain colour is enough, so the search ends here. An empty spawn list runs
            // through to the error below.
            if (number >= 1 && number <= 6) return;
        }
        Error(name, "\"gemSpawnChance\" lists no plain colour (a GameObj key of type 1 to 6)");
    }

    void Layer(const std::string& name, const std::string& layer,
               const LevelManager::LayerGrid& grid) {
        const LayerRule& rule = LayerRules().at(layer);
        // The grid holds the bottom row first. With a height of 9, grid row 0 is reported as row 8
        // of the file and grid row 8 as row 0.
        const int height = static_cast<int>(grid.size());
        for (int row = 0; row < height; ++row) {
            for (size_t col = 0; col < grid[row].size(); ++col) {
                const std::string& code = grid[row][col];
                // Designers read the file top row first, so report the file's coordinates.
                const std::string where = name + ": board." + layer + "[" +
                                          std::to_string(height - 1 - row) + "][" +
                                          std::to_string(col) + "] " + DataError::Quote(code);
                std::vector<std::string> fields;
                // A code that Fields refuses leaves the list empty. No layer has 0 fields, so it
                // fails the count test below and gets the same message as a code with the wrong
                // number.
                try {
                    fields = CellCode::Fields(code);
                } catch (const DataError&) {
                }
                if (fields.size() != rule.fields) {
                    Error(where, "a cell code of the " + layer + " layer has " +
                                     std::to_string(rule.fields) + " fields, each ended by \"#\"");
                    continue;
                }
                // Reached only with exactly rule.fields entries, which lets Cell index them
                // without testing.
                Cell(where, layer, rule, fields);
            }
        }
    }

    // Field 0 is judged alike for all layers; only "obj" and "top" have rules for their other
    // fields. Needs fields to have the layer's full count.
    void Cell(const std::string& where, const std::string& layer, const LayerRule& rule,
              const std::vector<std::string>& fields) {
        if (fields[0] != rule.none && !HasRow(rule.table, fields[0]))
            Error(where, "key " + DataError::Quote(fields[0]) + " has no row in " + rule.table);
        if (layer == "obj") {
            // "@" stands in place of a number here, while field 2 has no such exception and must
            // be a number.
            if (fields[1] != "@" && !IsDecimal(fields[1]))
                Error(where, "create-skill: " + Decimal::Problem(fields[1]) + " (or \"@\")");
            if (!IsDecimal(fields[2])) Error(where, "part index: " + Decimal::Problem(fields[2]));
            // "@" and "G" are accepted without a row; any other text must be a GameObj key.
            if (fields[3] != "@" && fields[3] != "G" && !HasRow("GameObj", fields[3]))
                Error(where, "drop key " + DataError::Quote(fields[3]) + " has no row in GameObj");
        } else if (layer == "top") {
            // Only keys containing "SZ" need the flags. More than four characters pass, since just
            // the minimum is tested.
            if (fields[0].find("SZ") != std::string::npos && fields[2].size() < 4)
                Error(where, "fence flags need four characters (up, down, left, right)");
        }
    }

    void Guide(const std::string& name) {
        std::string error;
        std::optional<std::string> text = Resources::LoadText(name, error);
        if (!text) {
            Error(name, error);
            return;
        }
        GuideScript script;
        try {
            script = GuideScript::Read(*text, name);
        } catch (const DataError& e) {
            report.errors.push_back(e.what());
            return;
        }
        for (size_t i = 0; i < script.steps.size(); ++i) {
            const GuideStep& step = script.steps[i];
            // Steps are numbered from 1 in the file, so steps[0] is reported as "guideList.Setp1".
            const std::string where = name + ": guideList.Setp" + std::to_string(i + 1);
            if (!step.sText.empty()) TextKey(where + ".sText", step.sText);
            // The marks of a step must fit each board that uses the script, and the message names
            // the level file where they do not. A script that no level turns on has no board to
            // compare with.
            for (const auto& [file, size] : LessonBoards(name))
                if (auto problem = GuideScript::MarksProblem(step, size.width, size.height))
                    Error(where, *problem + " (" + file + ")");
        }
    }

    // The boards of the level files that turn on the lesson of the script at `name`
    // ("Data/guide/lvN.json").
    std::vector<std::pair<std::string, LevelManager::GridSize>> LessonBoards(
        const std::string& name) {
        std::vector<std::pair<std::string, LevelManager::GridSize>> boards;
        // "Data/guide/lv12.json" is cut to "lv12.json" and then to "lv12", which gives the level
        // names "lv12_1" and "lv12". A name without a slash is kept whole, because npos + 1 is 0.
        const std::string file = name.substr(name.rfind('/') + 1);
        const std::string stem = file.substr(0, file.find('.'));
        for (const std::string& variant : {stem + "_1", stem}) {
            const std::string level = "Data/level/" + variant;
            // A level need not have both variants, so one that does not exist is passed over
            // without a message.
            std::optional<std::string> text =
                Resources::Exists(level) ? Resources::LoadText(level) : std::nullopt;
            if (!text) continue;
            try {
                const LevelRecord record = LevelReader::Read(*text, level);
                // A level with the guide switched off does not show the script, so its size sets
                // no limit on the marks.
                if (record.isOpenGuide) boards.emplace_back(level, record.GribVisibleSize);
            } catch (const DataError&) {
                // The level's own check reports it.
            }
        }
        return boards;
    }

    // Strings come back without quotes; any other value comes back as its JSON text.
    static std::string Text(const ordered_json& value) {
        return value.is_string() ? value.get<std::string>() : value.dump();
    }
};

}  // namespace

// Reads the tables again on each call, so the answer reflects the folder as it is now. The data
// folder set here is not put back afterwards.
std::vector<std::string> DataValidator::CheckLevel(const std::string& dataDir,
                                                   const std::string& name, const std::string& text,
                                                   std::optional<int> number,
                                                   const BoardCheck& boardCheck) {
    Resources::SetDataDir(dataDir);
    Checker checker(boardCheck);
    return checker.OneLevel(name, text, number);
}

// Tables has to come first, since Levels and Guides look keys up in what it loaded. Like
// CheckLevel, it leaves Resources set to dataDir.
DataValidator::Report DataValidator::Run(const std::string& dataDir, const BoardCheck& boardCheck) {
    Resources::SetDataDir(dataDir);
    Checker checker(boardCheck);
    checker.Tables();
    checker.Levels();
    checker.Guides();
    return checker.report;
}
