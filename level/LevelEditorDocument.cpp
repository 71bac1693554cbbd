/*
 * Holds the one level being edited and carries out painting, mirroring, field changes, undo and
 * saving on it. An edit checks its input first, then calls Remember, which puts a copy of the
 * whole record on the undo list and empties the redo list, and only then changes the record; a
 * refused edit therefore leaves no undo step. New and Load replace the record and drop both lists.
 * Layers are numbered in the order of LevelReader::LayerNames, and the grid lists in New and Grid
 * must keep that order.
 */
#include "level/LevelEditorDocument.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>

#include "level/CellCode.h"
#include "level/DataError.h"
#include "level/Decimal.h"
#include "level/LevelPicture.h"
#include "level/LevelWriter.h"
#include "platform/runtime/FileText.h"

namespace fs = std::filesystem;

namespace {

// Belt and track pieces that face left or right, and what they become in the mirror.
const std::map<std::string, std::string>& MirroredBelts() {
    // Each pair is listed both ways, so mirroring twice gives the first board back. A key that is
    // not listed looks the same from both sides and is kept.
    static const std::map<std::string, std::string> belts = {
        {"CDL", "CDR"},   {"CDR", "CDL"},   {"CUL", "CUR"},   {"CUR", "CUL"},
        {"CDL2", "CDR2"}, {"CDR2", "CDL2"}, {"CUL2", "CUR2"}, {"CUR2", "CUL2"},
        {"LHLR", "LHRL"}, {"LHRL", "LHLR"}, {"JL", "JR"},     {"JR", "JL"}};
    return belts;
}

// Replaces field n and puts the code together again with a "#" after every field, the last one
// too: fields A, 1, 0 with n = 2 and value 1 give "A#1#1#". A code without a field n makes at()
// throw.
std::string WithField(const std::string& code, size_t n, const std::string& value) {
    std::vector<std::string> fields = CellCode::Fields(code);
    fields.at(n) = value;
    std::string out;
    for (const std::string& field : fields) out += field + "#";
    return out;
}

// A fence's flags are up, down, left, right: the mirror swaps the last two.
std::string MirroredTop(const std::string& code) {
    if (CellCode::Field(code, 0).find("SZ") == std::string::npos) return code;
    std::string sides = CellCode::Field(code, 2);
    // A fence on the left only, "0010", becomes "0001", on the right only. Shorter flags have no
    // pair to swap.
    if (sides.size() >= 4) std::swap(sides[2], sides[3]);
    return WithField(code, 2, sides);
}

std::string MirroredBelt(const std::string& code) {
    auto it = MirroredBelts().find(CellCode::Field(code, 0));
    return it == MirroredBelts().end() ? code : WithField(code, 0, it->second);
}

// The four cells of a two-by-two piece are 0 top left, 1 top right, 2 and 3 below them; a
// cell of part 0 is a one-cell piece unless part 1 of the same key stands to its right.
std::string MirroredPiece(const std::vector<std::string>& line, size_t col) {
    // Part 0 is missing here because its neighbour has to be looked at first.
    static const std::map<std::string, std::string> parts = {{"1", "0"}, {"2", "3"}, {"3", "2"}};
    const std::string& code = line[col];
    const std::string key = CellCode::Field(code, 0);
    const std::string part = CellCode::Field(code, 2);
    if (key == "@") return code;
    if (part == "0") {
        // The neighbour is looked up in the line as it was before the mirror, so the caller passes
        // the old line and column. In a row of 9, parts 0 and 1 on columns 2 and 3 land on columns
        // 6 and 5; exchanging the numbers keeps part 0 on the left.
        const bool anchor = col + 1 < line.size() && CellCode::Field(line[col + 1], 0) == key &&
                            CellCode::Field(line[col + 1], 2) == "1";
        return anchor ? WithField(code, 2, "1") : code;
    }
    auto it = parts.find(part);
    return it == parts.end() ? code : WithField(code, 2, it->second);
}

// Called before anything is changed, so a refused size leaves the document and its undo list as
// they were.
void CheckSize(int width, int height) {
    const int largest = LevelReader::kLargestSide;
    if (width < 1 || height < 1 || width > largest || height > largest)
        throw DataError("a board is 1 to " + std::to_string(largest) +
                        " cells wide and high, not " + std::to_string(width) + " x " +
                        std::to_string(height));
}

}  // namespace

void LevelEditorDocument::Resize(int width, int height) {
    CheckSize(width, height);
    Remember();
    for (size_t layer = 0; layer < LevelReader::LayerNames().size(); ++layer) {
        LevelManager::LayerGrid& grid = Grid(layer);
        // Cells are added and cut at the bottom and on the right; the ones that stay keep their
        // row and column. Going from 9 x 9 to 7 wide and 10 high drops the last two columns and
        // adds one row of default codes.
        grid.resize(height, std::vector<std::string>(width, DefaultCode(layer)));
        for (std::vector<std::string>& line : grid) line.resize(width, DefaultCode(layer));
    }
    // OnBoard takes its limits from this size, so it has to change together with the grids.
    record.GribVisibleSize = {width, height};
}

void LevelEditorDocument::New(int width, int height) {
    CheckSize(width, height);
    LevelRecord fresh;
    fresh.LevelName = "1";
    fresh.iConfigMove = 20;
    fresh.ObjTarget = {{"A", 20}};
    // The number of entries in ObjTarget, with isSingleRoom true when that is 1; Set works both
    // out again when a target changes.
    fresh.iAllTarget = 1;
    fresh.isSingleRoom = true;
    fresh.ObjTargetPeople = {{"1", SpritePeopleType::cow}};
    fresh.levelMasteryScore1 = 1000;
    fresh.levelMasteryScore2 = 2000;
    fresh.levelMasteryScore3 = 3000;
    // The game's own default charge of the panda.
    fresh.iPandaScore = 50000;
    for (const char* key : {"A", "B", "C", "D", "E"}) fresh.gemSpawnChance.push_back({key, 1});
    fresh.GribVisibleSize = {width, height};
    LevelManager::LayerGrid* grids[] = {&fresh.sub, &fresh.top,      &fresh.obj,
                                        &fresh.ice, &fresh.transfer, &fresh.barrier};
    for (size_t layer = 0; layer < LevelReader::LayerNames().size(); ++layer)
        grids[layer]->assign(height, std::vector<std::string>(width, DefaultCode(layer)));
    // Read back what was written, so the document holds what a saved file would load as.
    record = LevelReader::Read(LevelWriter::Write(fresh), "new level");
    undo_.clear();
    redo_.clear();
}

void LevelEditorDocument::Load(const std::string& text, const std::string& source) {
    // If the text is refused, Read throws before the assignment, and the old level and its history
    // stay.
    record = LevelReader::Read(text, source);
    undo_.clear();
    redo_.clear();
}

std::optional<size_t> LevelEditorDocument::LayerIndex(const std::string& layer) {
    const std::vector<std::string>& names = LevelReader::LayerNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == layer) return i;
    return std::nullopt;
}

// The codes are worked out once, at the first call. An index past the six layers makes at() throw,
// so callers test the layer first.
const std::string& LevelEditorDocument::DefaultCode(size_t layer) {
    // A random candy is what an untouched cell of the obj layer holds; elsewhere nothing.
    static const std::array<std::string, 6> codes = [] {
        std::array<std::string, 6> all;
        for (size_t i = 0; i < all.size(); ++i) {
            const std::string& name = LevelReader::LayerNames()[i];
            all[i] = LevelPicture::Code(name, name == "obj" ? "@" : ".");
        }
        return all;
    }();
    return codes.at(layer);
}

std::string LevelEditorDocument::CodeFor(size_t layer, const std::string& keyOrCode) {
    return LevelPicture::Code(LevelReader::LayerNames().at(layer), keyOrCode);
}

// Returns true only when the cell really changed. A layer or cell off the board, a code of the
// wrong shape and the code already there all give false and leave no undo step.
bool LevelEditorDocument::Paint(size_t layer, int row, int col, const std::string& code) {
    if (layer >= LevelReader::LayerNames().size() || !OnBoard(row, col)) return false;
    try {
        // Compares only the number of fields with the layer's default code; whether the layer
        // knows the key is not checked. A code that cannot be split throws and is refused as well.
        if (CellCode::Fields(code).size() != CellCode::Fields(DefaultCode(layer)).size())
            return false;
    } catch (const DataError&) {
        return false;
    }
    std::string& cell = Grid(layer)[row][col];
    if (cell == code) return false;
    Remember();
    Grid(layer)[row][col] = code;
    return true;
}

bool LevelEditorDocument::Erase(size_t layer, int row, int col) {
    // The layer is tested before DefaultCode is called, which would throw for a bad index.
    return layer < LevelReader::LayerNames().size() && Paint(layer, row, col, DefaultCode(layer));
}

bool LevelEditorDocument::Fill(size_t layer, int row, int col, const std::string& code) {
    if (layer >= LevelReader::LayerNames().size() || !OnBoard(row, col)) return false;
    // A copy and not a reference, because Paint overwrites this very cell.
    const std::string from = Grid(layer)[row][col];
    // Paint also refuses a code equal to the old one. The loop below depends on that: painted
    // cells must stop matching `from`, or it would never end.
    if (!Paint(layer, row, col, code)) return false;
    // Paint remembered the board before the first cell: the region is one change to undo.
    std::vector<std::pair<int, int>> open = {{row, col}};
    while (!open.empty()) {
        const auto [r, c] = open.back();
        open.pop_back();
        // Only the four side neighbours count, so a region does not spread through a corner.
        for (const auto& [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nr = r + dr, nc = c + dc;
            if (!OnBoard(nr, nc) || Grid(layer)[nr][nc] != from) continue;
            // Painted at once and not when taken from the list, so that a cell is put on the list
            // only once.
            Grid(layer)[nr][nc] = code;
            open.push_back({nr, nc});
        }
    }
    return true;
}

// Turns each row around and then corrects the codes that know left from right: fences, belts and
// two-by-two pieces. Ice items can span several cells, so they are placed anew by their width;
// without iceWidth each counts as one cell wide.
void LevelEditorDocument::MirrorLeftRight(const std::function<int(const std::string&)>& iceWidth) {
    Remember();
    const int width = record.GribVisibleSize.width;
    for (size_t layer = 0; layer < LevelReader::LayerNames().size(); ++layer) {
        const std::string& name = LevelReader::LayerNames()[layer];
        for (std::vector<std::string>& line : Grid(layer)) {
            std::vector<std::string> mirrored(line.size());
            for (size_t c = 0; c < line.size(); ++c) {
                std::string& code = mirrored[line.size() - 1 - c];
                code = line[c];
                if (name == "top") code = MirroredTop(code);
                if (name == "transfer") code = MirroredBelt(code);
                if (name == "obj") code = MirroredPiece(line, c);
            }
            if (name == "ice") {
                // An item is written on its top-left cell: the mirror moves it to the left edge
                // of where its cells now lie.
                mirrored.assign(line.size(), DefaultCode(layer));
                for (int c = 0; c < width; ++c) {
                    const std::string key = CellCode::Field(line[c], 0);
                    // A cell with key X holds no item; its mirrored place keeps the default code.
                    if (key == "X") continue;
                    const int span = iceWidth ? std::max(1, iceWidth(key)) : 1;
                    // On a board 9 wide, an item 2 wide on column 1 covers columns 1 and 2. These
                    // become 7 and 6, so it is written on 9 - 1 - 2 = 6. An item that reaches past
                    // the right edge gives a number below 0 and is left out.
                    const int to = width - c - span;
                    if (to >= 0) mirrored[to] = line[c];
                }
            }
            line = mirrored;
        }
    }
}

// Sets one entry of a key and count list: 0 takes it out, another count changes it or adds it at
// the end. Returns the reason when the input is refused, nullopt when it was taken.
std::optional<std::string> LevelEditorDocument::SetPairs(
    std::vector<LevelManager::LevelObject>& pairs, const std::string& key,
    const std::string& value) {
    const std::optional<int> count = Decimal::Parse(value);
    if (key.empty()) return "no piece key after the \".\"";
    if (!count || *count < 0) return "a count is a whole number from 0 (0 takes the entry out)";
    // `pairs` lies inside the record. Remember copies the record and does not move it, so the
    // reference stays good.
    Remember();
    auto it = std::find_if(pairs.begin(), pairs.end(),
                           [&](const LevelManager::LevelObject& pair) { return pair.key == key; });
    if (*count == 0) {
        if (it != pairs.end()) pairs.erase(it);
    } else if (it != pairs.end()) {
        it->value = *count;
    } else {
        pairs.push_back({key, *count});
    }
    return std::nullopt;
}

// Splits the key at its first dot: "target.A" gives the list "target" and the entry "A". A list
// name without a dot is not taken as a list and ends as an unknown field.
std::optional<std::string> LevelEditorDocument::Set(const std::string& key,
                                                    const std::string& value) {
    const size_t dot = key.find('.');
    const std::string head = key.substr(0, dot);
    const std::string item = dot == std::string::npos ? "" : key.substr(dot + 1);
    if (head == "target" && dot != std::string::npos) {
        auto problem = SetPairs(record.ObjTarget, item, value);
        // These follow from the target list. The undo copy was made inside SetPairs, before the
        // change, so Undo brings back the list and both values together.
        record.iAllTarget = static_cast<int>(record.ObjTarget.size());
        record.isSingleRoom = record.iAllTarget == 1;
        return problem;
    }
    if (head == "spawn" && dot != std::string::npos)
        return SetPairs(record.gemSpawnChance, item, value);
    if (head == "wolftarget" && dot != std::string::npos)
        return SetPairs(record.ObjWolfTarget, item, value);
    if (head == "wolfskill" && dot != std::string::npos)
        return SetPairs(record.ObjWolfSkill, item, value);
    // Handled before the number test below, because a variant's name such as "12_1" is no whole
    // number.
    if (key == "name") {
        if (!ValidName(value)) return "a level's name is its number, with \"_1\" for the variant";
        Remember();
        record.LevelName = value;
        return std::nullopt;
    }
    const std::optional<int> number = Decimal::Parse(value);
    if (!number) return "\"" + key + "\" takes a whole number";
    if (key == "levelTpye") {
        if (*number < 1 || *number > 4)
            return "the level types are 1 common, 2 tiger, 3 wolf and 4 common with a floor";
        Remember();
        record.levelTpye = *number == 2   ? LevelsType::TIGER
                           : *number == 3 ? LevelsType::WOLF
                                          : LevelsType::COMMON;
        // Type 4 is stored as COMMON with this flag set; choosing any other type clears it.
        record.bDIBAN = *number == 4;
        return std::nullopt;
    }
    // The pointers lead into the record and are used only within this call; Remember leaves the
    // record where it is, so they stay good.
    std::pair<const char*, int*> fields[] = {{"imove", &record.iConfigMove},
                                             {"levelMasteryScore1", &record.levelMasteryScore1},
                                             {"levelMasteryScore2", &record.levelMasteryScore2},
                                             {"levelMasteryScore3", &record.levelMasteryScore3},
                                             {"iPandaScore", &record.iPandaScore},
                                             {"wolfHp", &record.wolfHp},
                                             {"wolfbout", &record.wolfbout}};
    for (const auto& [name, field] : fields) {
        if (key != name) continue;
        if (*number < 0) return "\"" + key + "\" cannot be below 0";
        Remember();
        *field = *number;
        return std::nullopt;
    }
    return "no field \"" + key +
           "\" (imove, levelTpye, name, target.KEY, spawn.KEY, levelMasteryScore1 to 3, "
           "iPandaScore, wolfHp, wolfbout, wolftarget.KEY, wolfskill.KEY)";
}

bool LevelEditorDocument::Undo() {
    if (undo_.empty()) return false;
    // The present state goes to the other list before it is replaced. Remember is not used here,
    // as it would empty the redo list.
    redo_.push_back(std::move(record));
    record = std::move(undo_.back());
    undo_.pop_back();
    return true;
}

bool LevelEditorDocument::Redo() {
    if (redo_.empty()) return false;
    undo_.push_back(std::move(record));
    record = std::move(redo_.back());
    redo_.pop_back();
    return true;
}

std::string LevelEditorDocument::Text() const {
    return LevelWriter::Write(record);
}

bool LevelEditorDocument::ValidName(const std::string& name) {
    const std::string number =
        name.size() > 2 && name.ends_with("_1") ? name.substr(0, name.size() - 2) : name;
    const std::optional<int> value = Decimal::Parse(number);
    // Comparing with the number written anew refuses other spellings: "12" and "12_1" pass, "012"
    // and "0" do not.
    return value && *value >= 1 && std::to_string(*value) == number;
}

LevelEditorDocument::SaveResult LevelEditorDocument::Save(const std::string& dataDir,
                                                          const std::string& name, bool overwrite) {
    if (!ValidName(name)) return SaveResult::BadName;
    const fs::path folder = fs::path(dataDir) / "Data" / "level";
    const fs::path file = folder / ("lv" + name + ".txt");
    std::error_code error;
    if (!overwrite && fs::exists(file, error)) return SaveResult::Exists;
    // The name is changed in a copy, so a save that fails leaves the document's own name alone.
    LevelRecord saved = record;
    saved.LevelName = name;
    const std::string text = LevelWriter::Write(saved);
    // The error is not looked at here: without the folder the write below fails and reports it.
    fs::create_directories(folder, error);
    // Written beside its target and renamed at the end, so an existing level file stays whole
    // until the new text is complete.
    const fs::path temporary = folder / ("lv" + name + ".txt.saving");
    std::string why;
    if (!FileText::Write(temporary.string(), text, why)) {
        fs::remove(temporary, error);
        return SaveResult::WriteFailed;
    }
    fs::rename(temporary, file, error);
    if (error) {
        fs::remove(temporary, error);
        return SaveResult::WriteFailed;
    }
    // The document takes the new name only once the file is in place. This is no edit, so it adds
    // no undo step.
    record.LevelName = name;
    return SaveResult::Saved;
}

LevelManager::LayerGrid& LevelEditorDocument::Grid(size_t layer) {
    LevelManager::LayerGrid* grids[] = {&record.sub, &record.top,      &record.obj,
                                        &record.ice, &record.transfer, &record.barrier};
    // The index is not checked here; callers pass one below the number of layers.
    return *grids[layer];
}

bool LevelEditorDocument::OnBoard(int row, int col) const {
    return row >= 0 && col >= 0 && row < record.GribVisibleSize.height &&
           col < record.GribVisibleSize.width;
}

void LevelEditorDocument::Remember() {
    undo_.push_back(record);
    // Past kUndoDepth the oldest state is dropped.
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
    // The undone states no longer follow from the board once it is edited again.
    redo_.clear();
}
