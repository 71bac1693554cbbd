/*
 * Builds the editor's paint groups from the loaded data tables and chooses the picture for a cell
 * code. Groups collects entries through helpers that filter and sort table keys. They go through
 * Make, which turns a shorthand into the layer's cell code and asks Look for its picture, so the
 * palette shows what Look would give for the painted cell. Look takes the key out of the code and
 * finds its art by layer, falling back to a placeholder when a lookup throws DataError. The tables
 * must be loaded before Groups is called.
 */
#include "app/LevelEditorPalette.h"

#include <algorithm>
#include <map>

#include "board/BeltObj.h"
#include "board/BoardArt.h"
#include "board/BoardTables.h"
#include "level/CellCode.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/Decimal.h"
#include "level/LevelEditorDocument.h"

namespace {

using Entry = LevelEditorPalette::Entry;
using Picture = LevelEditorPalette::Picture;

// These values are stored in Entry::layer and passed to CodeFor, so their order must stay that of
// LevelReader::LayerNames(), from kSub = 0 to kBarrier = 5.
enum Layer : size_t { kSub, kTop, kObj, kIce, kTransfer, kBarrier };

// The charging and launching pieces, by their GameObj type.
bool IsCharging(int type) {
    // Types above 6 that are not listed, such as 42 or 45, fall into the Blockers group instead,
    // except 100.
    return type == 41 || type == 43 || type == 44 || type == 46 || type == 53 ||
           (type >= 54 && type <= 57);
}

std::vector<std::string> SortedKeys(const DataTable& table) {
    std::vector<std::string> keys;
    for (const auto& [key, row] : table)
        if (!key.empty()) keys.push_back(key);
    // Tables read best in their own order of types, then keys.
    std::sort(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
        // A missing or unreadable type counts as 0, which puts the key ahead of those with
        // positive types.
        auto type = [&](const std::string& key) {
            auto it = table.at(key).find("type");
            return it == table.at(key).end() ? 0 : Decimal::Parse(it->second).value_or(0);
        };
        // Equal types are ordered by key as text, so "10" comes before "2".
        return std::pair(type(a), a) < std::pair(type(b), b);
    });
    return keys;
}

Entry Make(const std::string& label, size_t layer, const std::string& shorthand) {
    const std::string code = LevelEditorDocument::CodeFor(layer, shorthand);
    return {label, layer, code, LevelEditorPalette::Look(layer, code)};
}

// Gives 0 for an unknown key or an unreadable type. No group's filter accepts 0, so such a piece
// is not offered.
int ObjType(const std::string& key) {
    auto row = DataManager::dDataGameObj.find(key);
    if (row == DataManager::dDataGameObj.end()) return 0;
    auto type = row->second.find("type");
    return type == row->second.end() ? 0 : Decimal::Parse(type->second).value_or(0);
}

// The special candies of the "skill" table: its SkillType numbers are the create-skill numbers
// the obj layer writes (1 and 2 stripes, 3 and 4 wrapped, 7 the colour bomb).
std::vector<Entry> Specials() {
    std::vector<Entry> entries;
    std::vector<std::pair<int, std::string>> rows;
    for (const auto& [key, row] : DataManager::dDataSkill) {
        auto skill = row.find("SkillType");
        auto colour = row.find("CandyType");
        if (skill == row.end() || colour == row.end()) continue;
        const int number = Decimal::Parse(skill->second).value_or(0);
        const int candy = Decimal::Parse(colour->second).value_or(0);
        const bool special = (number >= 1 && number <= 4) || number == 7;
        // Only the six colours with skill numbers 1 to 4 or 7 pass; the other rows of the table
        // are skipped.
        if (candy < 1 || candy > 6 || !special) continue;
        // CandyType 1 to 6 becomes A to F: a row with CandyType 2 and SkillType 3 gives "B:3".
        const std::string label =
            std::string(1, static_cast<char>('A' + candy - 1)) + ":" + std::to_string(number);
        // The row's key is kept as a number so that row 10 sorts after row 9.
        rows.push_back({Decimal::Parse(key).value_or(0), label});
    }
    std::sort(rows.begin(), rows.end());
    for (const auto& [order, label] : rows) entries.push_back(Make(label, kObj, label));
    // Added by hand, since the colours above end at F and no row can produce it.
    entries.push_back(Make("G", kObj, "G"));
    return entries;
}

// The filter is a plain function pointer, so it takes IsCharging or a lambda without captures.
std::vector<Entry> Pieces(bool (*wanted)(int type)) {
    std::vector<Entry> entries;
    for (const std::string& key : SortedKeys(DataManager::dDataGameObj))
        if (wanted(ObjType(key))) entries.push_back(Make(key, kObj, key));
    return entries;
}

// `none` is the key that stands for an empty cell on this layer, which is not offered as something
// to paint.
std::vector<Entry> Layer(size_t layer, const DataTable& table, const std::string& none) {
    std::vector<Entry> entries;
    for (const std::string& key : SortedKeys(table))
        if (key != none) entries.push_back(Make(key, layer, key));
    return entries;
}

// A belt runs from its cell marked 1 to its cell marked 2: both markers are offered too.
std::vector<Entry> Belts() {
    std::vector<Entry> entries;
    for (const Entry& entry : Layer(kTransfer, DataManager::dDataGameTransfer, "N")) {
        entries.push_back(entry);
        // Each belt key yields three entries: for a key K they are K, K:1 and K:2, in that order.
        for (const char* marker : {":1", ":2"})
            entries.push_back(Make(entry.label + marker, kTransfer, entry.label + marker));
    }
    return entries;
}

std::string TopPath(const std::string& key) {
    if (key == "S") return "Img/top/arrow";
    if (key == "I") return "Img/top/door_in";
    if (key == "O") return "Img/top/door_out";
    if (key == "T") return "Img/top/flea";
    if (key == "T2") return "Img/top/flea2";
    // These keys name their own picture, so "SZ2" gives Img/top/SZ2. The remaining keys use their
    // row's type, so keys of one type share a picture.
    if (key.find("SZ") != std::string::npos) return "Img/top/" + key;
    return "Img/top/" + BoardTables::Value(BoardTables::GameTopRow(key), "type");
}

std::string ObjPath(const std::string& key, const std::string& skill) {
    static const std::map<std::string, std::string> suffixes = {
        {"1", "_H"}, {"2", "_V"}, {"3", "_L"}, {"4", "_T"}};
    // Checked first because the colour does not matter here: "A" and "B" with skill 7 both show G.
    if (skill == "7") return "Img/candy/G";
    auto suffix = suffixes.find(skill);
    // Only the single letters A to F have striped and wrapped pictures: "A" with skill 1 gives
    // Img/candy/A_H, while a longer key ignores the skill.
    const bool colour = key.size() == 1 && key[0] >= 'A' && key[0] <= 'F';
    if (suffix != suffixes.end() && colour) return "Img/candy/" + key + suffix->second;
    return "Img/candy/" + key;
}

}  // namespace

std::vector<LevelEditorPalette::Group> LevelEditorPalette::Groups() {
    std::vector<Group> groups;
    groups.push_back({"Candies", Pieces([](int type) { return type >= 1 && type <= 6; })});
    // The collector's colour keys share the candies' types but are only ever targets.
    std::erase_if(groups.front().entries,
                  [](const Entry& entry) { return entry.label.size() > 1; });
    // Inserted after the filtering and at the front, so these two lead the group.
    groups.front().entries.insert(groups.front().entries.begin(),
                                  {Make("@", kObj, "@"), Make(".", kObj, ".")});
    groups.push_back({"Specials", Specials()});
    groups.push_back({"Blockers", Pieces([](int type) {
                          return (type > 6 && type != 100 && !IsCharging(type));
                      })});
    groups.push_back({"Charging", Pieces(IsCharging)});
    // The longer keys removed from Candies are offered here. The loop relies on groups.back()
    // still being Charging, so it must come before the next push_back.
    for (const Entry& entry : Pieces([](int type) { return type >= 1 && type <= 6; }))
        if (entry.label.size() > 1) groups.back().entries.push_back(entry);
    groups.push_back({"Tops", Layer(kTop, DataManager::dDataGameTop, "@")});
    groups.push_back({"Barriers", Layer(kBarrier, DataManager::dDataGameBarrier, "N")});
    groups.push_back({"Ice creams", Layer(kIce, DataManager::dDataIce, "X")});
    groups.push_back({"Belts", Belts()});
    // SortedKeys already drops empty keys, so "" leaves out nothing more.
    groups.push_back({"Ground", Layer(kSub, DataManager::dDataGameSub, "")});
    return groups;
}

LevelEditorPalette::Picture LevelEditorPalette::Look(size_t layer, const std::string& code) {
    std::string key;
    try {
        key = CellCode::Field(code, 0);
        switch (layer) {
            case kSub:
                // A ground row flagged isnull has nothing to draw, so it gives an empty path.
                if (BoardTables::Flag(BoardTables::GameSubRow(key), "isnull")) return {};
                return {BoardArt::Sprite("Img/board/ground_" + key, "Img/board/ground_X")};
            case kTop:
                if (key == "@") return {};
                return {BoardArt::Sprite(TopPath(key), BoardArt::kTopPlaceholder)};
            case kObj:
                // For "@" the code's fourth field decides: G shows the empty-cell picture,
                // anything else the random-candy one.
                if (key == "@")
                    return {CellCode::Field(code, 3) == "G" ? "Img/editor/empty"
                                                            : "Img/editor/random"};
                return {BoardArt::Sprite(ObjPath(key, CellCode::Field(code, 1)),
                                         BoardArt::kPiecePlaceholder)};
            case kIce:
                if (key == "X") return {};
                return {BoardArt::Sprite(
                    "Img/ice/" + BoardTables::Value(BoardTables::IceRow(key), "resType"),
                    BoardArt::kBarrierPlaceholder)};
            case kTransfer: {
                if (key == "N") return {};
                // The only layer whose picture is also turned: the belt's resting look supplies
                // both the picture and its angle.
                const BeltObj::StillLook still = BeltObj::LookAtRest(key);
                return {BoardArt::Sprite(still.picture, BoardArt::kBarrierPlaceholder),
                        still.rotation};
            }
            case kBarrier:
                if (key == "N") return {};
                return {BoardArt::Sprite(
                    "Img/barrier/" + BoardTables::Value(BoardTables::GameBarrierRow(key), "type"),
                    BoardArt::kBarrierPlaceholder)};
        }
    } catch (const DataError&) {
        // A key the tables do not know is shown as the placeholder; the live checks name it.
    }
    // Reached after a DataError or for a layer number outside the enum.
    return {layer == kObj ? BoardArt::kPiecePlaceholder : BoardArt::kBarrierPlaceholder};
}
