/*
 * Turns a level typed by hand as text into a level record and then into the text of a level file.
 * Parse collects settings and keeps the rows of each layer as typed; Record then splits the rows,
 * expands each shorthand cell into a full cell code and checks that the layers agree in size; Json
 * hands that record to LevelWriter. The obj layer is required and sets the board's width and
 * height, while a layer left out is filled with empty cells. Mistakes surface as DataError, from
 * Parse with a line number and from Record with the layer's name.
 */
#include "level/LevelPicture.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "level/DataError.h"
#include "level/Decimal.h"
#include "level/LevelWriter.h"

namespace {

// Splits on runs of white space, so columns may be lined up with extra spaces, and a blank line
// gives an empty list.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A shorthand with its extra after ":" ("A:2", "I:1", "SZ2:1010").
std::pair<std::string, std::string> KeyAndExtra(const std::string& cell) {
    // Only the first colon splits. "A:" has an empty extra and so ends up the same as plain "A".
    const size_t colon = cell.find(':');
    if (colon == std::string::npos) return {cell, ""};
    return {cell.substr(0, colon), cell.substr(colon + 1)};
}

// The extra becomes the second field: "A:2" gives "A#2#0#@#" and "A" gives "A#@#0#@#". The
// shorthands "." and "@" both have the key "@" and differ only in the last field, "G" against "@".
std::string ObjCode(const std::string& cell) {
    if (cell == ".") return "@#@#0#G#";
    if (cell == "@") return "@#@#0#@#";
    auto [key, skill] = KeyAndExtra(cell);
    return key + "#" + (skill.empty() ? "@" : skill) + "#0#@#";
}

// No extra is split off here, so a colon would stay part of the key.
std::string SubCode(const std::string& cell) {
    return (cell == "." ? "X" : cell) + "#@#0#@#";
}

// The place of the extra depends on the key. "I:1" puts it second, as "I#1#0#", while a key
// containing "SZ" puts it third: "SZ2:1010" gives "SZ2#0#1010#", and "SZ2" alone gets "0000"
// there.
std::string TopCode(const std::string& cell) {
    if (cell == ".") return "@#0#0#";
    auto [key, extra] = KeyAndExtra(cell);
    if (key.find("SZ") != std::string::npos)
        return key + "#0#" + (extra.empty() ? "0000" : extra) + "#";
    return key + "#" + (extra.empty() ? "0" : extra) + "#0#";
}

std::string BarrierCode(const std::string& cell) {
    return (cell == "." ? "N" : cell) + "#0#";
}

std::string IceCode(const std::string& cell) {
    if (cell == ".") return "X#0#N#";
    auto [key, part] = KeyAndExtra(cell);
    return key + "#" + (part.empty() ? "0" : part) + "#N#";
}

std::string TransferCode(const std::string& cell) {
    if (cell == ".") return "N#0#";
    auto [key, marker] = KeyAndExtra(cell);
    return key + "#" + (marker.empty() ? "0" : marker) + "#";
}

// Builds one layer of exactly height rows and width cells or throws, so the layers of a record
// match cell for cell. Row numbers in its messages count from 1 within the layer, top row first.
LevelManager::LayerGrid Grid(const std::vector<std::string>& picture, const char* layer,
                             size_t width, size_t height, std::string (*code)(const std::string&),
                             const std::string& empty) {
    // A layer with no rows at all is allowed and becomes a grid of the empty shorthand; one with
    // some rows must have them all.
    if (!picture.empty() && picture.size() != height)
        throw DataError(std::string(layer) + " has " + std::to_string(picture.size()) +
                        " rows, not " + std::to_string(height));
    LevelManager::LayerGrid grid(height);
    for (size_t r = 0; r < height; ++r) {
        std::vector<std::string> cells =
            picture.empty() ? std::vector<std::string>(width, empty) : Words(picture[r]);
        if (cells.size() != width)
            throw DataError(std::string(layer) + " row " + std::to_string(r + 1) + " has " +
                            std::to_string(cells.size()) + " cells, not " + std::to_string(width));
        // The picture lists the top row first; the grid keeps row 0 at the bottom.
        std::vector<std::string>& line = grid[height - 1 - r];
        // A cell containing "#" is taken as a finished code and copied unchanged, so its number of
        // fields is not checked here.
        for (const std::string& cell : cells)
            line.push_back(cell.find('#') != std::string::npos ? cell : code(cell));
    }
    return grid;
}

// "target KEY N [KEY N]...": the level's targets in order.
std::vector<LevelManager::LevelObject> Targets(const std::vector<std::string>& words,
                                               const std::string& where) {
    std::vector<LevelManager::LevelObject> targets;
    // Starts at 1 to skip the directive word, and the bound on i + 1 keeps the count of each pair
    // inside the list.
    for (size_t i = 1; i + 1 < words.size(); i += 2) {
        std::optional<int> count = Decimal::Parse(words[i + 1]);
        if (!count) break;
        targets.push_back({words[i], *count});
    }
    // Refuses anything left over instead of dropping it. "target A 20 B" has an even number of
    // words, and "target A 20 B x" stops after one pair, which accounts for 3 of its 5 words.
    if (targets.empty() || words.size() % 2 == 0 || targets.size() * 2 + 1 != words.size())
        throw DataError(where + "\"" + words[0] + "\" takes pairs of a key and a decimal integer");
    return targets;
}

// "moves N", "type N", "panda N".
int OneNumber(const std::vector<std::string>& words, const std::string& where) {
    std::optional<int> number = words.size() == 2 ? Decimal::Parse(words[1]) : std::nullopt;
    if (!number) throw DataError(where + "\"" + words[0] + "\" takes one decimal integer");
    return *number;
}

}  // namespace

LevelRecord LevelPicture::Record() const {
    if (obj.empty()) throw DataError("obj has no rows");
    const size_t height = obj.size();
    // The first obj row sets the width; Grid then holds every other row and layer to it.
    const size_t width = Words(obj[0]).size();
    LevelRecord record;
    record.LevelName = "1";
    record.iConfigMove = moves;
    record.ObjTarget = targets;
    // Counts the kinds of target, not the pieces: a single target of 99 "A" gives 1 and makes the
    // level a single room.
    record.iAllTarget = static_cast<int>(targets.size());
    record.isSingleRoom = record.iAllTarget == 1;
    // Type 4 is a common level with bDIBAN set below, and a number other than 2 or 3 also falls
    // back to COMMON without an error.
    record.levelTpye = type == 2   ? LevelsType::TIGER
                       : type == 3 ? LevelsType::WOLF
                                   : LevelsType::COMMON;
    record.bDIBAN = type == 4;
    record.wolfHp = wolfHp;
    record.wolfbout = wolfbout;
    record.ObjWolfTarget = wolftarget;
    record.ObjWolfSkill = wolfskill;
    // People have no names in the picture, so their keys are their positions: "1", "2" and so on.
    for (size_t i = 0; i < people.size(); ++i)
        record.ObjTargetPeople.emplace_back(std::to_string(i + 1), people[i]);
    record.levelMasteryScore1 = scores[0];
    record.levelMasteryScore2 = scores[1];
    record.levelMasteryScore3 = scores[2];
    record.iPandaScore = pandaScore;
    // The value is a filler, since random candies are drawn equally whatever it holds.
    for (const std::string& key : spawn) record.gemSpawnChance.push_back({key, 1});
    record.GribVisibleSize = {static_cast<int>(width), static_cast<int>(height)};
    record.obj = Grid(obj, "obj", width, height, ObjCode, "@");
    record.sub = Grid(sub, "sub", width, height, SubCode, ".");
    record.top = Grid(top, "top", width, height, TopCode, ".");
    record.barrier = Grid(barrier, "barrier", width, height, BarrierCode, ".");
    record.ice = Grid(ice, "ice", width, height, IceCode, ".");
    record.transfer = Grid(transfer, "transfer", width, height, TransferCode, ".");
    return record;
}

std::string LevelPicture::Json() const {
    // Built outside the try block, so the DataErrors of Record reach the caller with their own
    // messages.
    const LevelRecord record = Record();
    try {
        return LevelWriter::Write(record);
    } catch (const nlohmann::json::exception&) {
        // The writer takes what the game made; a picture is typed by hand.
        throw DataError("a key or cell is not UTF-8 text");
    }
}

// Settings and layers may come in any order, and a repeated setting replaces the earlier one. Rows
// are only stored here; their width and number are checked later by Record, when all layers are
// known.
LevelPicture LevelPicture::Parse(const std::string& text) {
    LevelPicture picture;
    // Defaults for a picture that names no target. A "target" line replaces the whole list, so "A"
    // does not linger beside the typed targets.
    picture.targets = {{"A", 99}};
    picture.scores = {1000, 2000, 3000};
    std::vector<std::string>* layer = nullptr;
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // text.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::vector<std::string> words = Words(line);
        // A "#" opening the first word marks a comment, so a row cannot begin with it; a full code
        // begins with its key and is not affected.
        if (words.empty() || words[0][0] == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (words[0] == "moves") {
            picture.moves = OneNumber(words, where);
        } else if (words[0] == "target") {
            picture.targets = Targets(words, where);
        } else if (words[0] == "spawn") {
            picture.spawn.assign(words.begin() + 1, words.end());
        } else if (words[0] == "type") {
            picture.type = OneNumber(words, where);
        } else if (words[0] == "panda") {
            picture.pandaScore = OneNumber(words, where);
        } else if (words[0] == "wolf") {
            std::optional<int> hp = words.size() == 3 ? Decimal::Parse(words[1]) : std::nullopt;
            std::optional<int> bout = words.size() == 3 ? Decimal::Parse(words[2]) : std::nullopt;
            if (!hp || !bout) throw DataError(where + "\"wolf\" takes the hit points and the bout");
            picture.wolfHp = *hp;
            picture.wolfbout = *bout;
        } else if (words[0] == "wolftarget") {
            picture.wolftarget = Targets(words, where);
        } else if (words[0] == "wolfskill") {
            picture.wolfskill = Targets(words, where);
        } else if (words[0] == "people") {
            // Cleared first because names are appended one by one; without this a second "people"
            // line would add to the first.
            picture.people.clear();
            for (size_t i = 1; i < words.size(); ++i)
                picture.people.push_back(LevelReader::PeopleTypeForName(words[i]));
        } else if (words.size() == 1 &&
                   (words[0] == "obj" || words[0] == "sub" || words[0] == "top" ||
                    words[0] == "barrier" || words[0] == "ice" || words[0] == "transfer")) {
            std::vector<std::string>* layers[] = {&picture.obj, &picture.sub,
                                                  &picture.top, &picture.barrier,
                                                  &picture.ice, &picture.transfer};
            // The index must follow the order of the array above. Naming a layer a second time
            // goes on appending to the rows it already has.
            layer = layers[words[0] == "obj"       ? 0
                           : words[0] == "sub"     ? 1
                           : words[0] == "top"     ? 2
                           : words[0] == "barrier" ? 3
                           : words[0] == "ice"     ? 4
                                                   : 5];
        } else if (!layer) {
            throw DataError(where +
                            "a row before any layer name (obj, sub, top, barrier, ice, transfer)");
        } else {
            layer->push_back(line);
        }
    }
    return picture;
}

// Expands one cell by the same rules as a whole picture, a full code being returned unchanged.
// Code("obj", "A") gives "A#@#0#@#" and Code("ice", ".") gives "X#0#N#".
std::string LevelPicture::Code(const std::string& layer, const std::string& cell) {
    if (cell.find('#') != std::string::npos) return cell;
    using CodeOf = std::string (*)(const std::string&);
    static const std::pair<const char*, CodeOf> codes[] = {
        {"obj", ObjCode},         {"sub", SubCode}, {"top", TopCode},
        {"barrier", BarrierCode}, {"ice", IceCode}, {"transfer", TransferCode}};
    for (const auto& [name, code] : codes)
        if (layer == name) return code(cell);
    throw DataError("no layer " + DataError::Quote(layer));
}

// A 3 x 3 board with no three equal candies in line but with a move to play: swapping the last "B"
// of the bottom row with the "A" above it makes three "A". The spawn list holds just the letters
// on the board.
LevelPicture LevelPicture::Small() {
    LevelPicture level;
    level.obj = {"A B C", "B C A", "A A B"};
    level.spawn = {"A", "B", "C"};
    return level;
}
