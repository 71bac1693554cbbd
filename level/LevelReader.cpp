/*
 * Turns the JSON text of a level into a LevelRecord, checking the shape of the values it takes on
 * the way. The text is first parsed with a callback that refuses repeated keys; Read then walks
 * the document in a fixed order, and a small helper class fetches the values and builds error
 * texts from the path of the key. The first fault throws DataError and ends the read, except in
 * the remaining-move skills and the panda score, where a bad value is absorbed. The level kind is
 * settled early because it decides which objective keys are required, and the board size is
 * checked before the layers because their grids are sized from it.
 */
#include "level/LevelReader.h"

#include <cmath>
#include <limits>

#include "level/DataError.h"
#include "level/JsonText.h"

using nlohmann::ordered_json;

namespace {

// Reads values with the path of each key, so that an error says where it is ("board.obj[3][2]").
class Reader {
  public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    const std::string& Source() const { return source_; }

    // Does not return, so the code after a failed check can use the value without an else branch.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw DataError(source_.empty() ? problem : source_ + ": " + problem);
    }

    // The object check comes first so that a key sought in, say, an array is reported as a wrong
    // type and not as a missing key. The result is a reference into the document, which has to
    // outlive its use.
    const ordered_json& Key(const ordered_json& object, const std::string& key,
                            const std::string& path) const {
        if (!object.is_object()) Fail("\"" + path + "\" must be an object");
        auto it = object.find(key);
        if (it == object.end()) Fail("missing key \"" + Join(path, key) + "\"");
        return *it;
    }

    const ordered_json& Object(const ordered_json& object, const std::string& key,
                               const std::string& path) const {
        const ordered_json& value = Key(object, key, path);
        if (!value.is_object())
            Fail("\"" + Join(path, key) + "\" must be an object, not " + TypeName(value));
        return value;
    }

    const ordered_json& Array(const ordered_json& object, const std::string& key,
                              const std::string& path) const {
        const ordered_json& value = Key(object, key, path);
        if (!value.is_array())
            Fail("\"" + Join(path, key) + "\" must be an array, not " + TypeName(value));
        return value;
    }

    int Number(const ordered_json& object, const std::string& key, const std::string& path) const {
        return ToNumber(Key(object, key, path), Join(path, key));
    }

    // Integers as they are, reals truncated toward zero.
    int ToNumber(const ordered_json& value, const std::string& path) const {
        if (!value.is_number()) Fail("\"" + path + "\" must be a number, not " + TypeName(value));
        const double real = value.get<double>();
        // The range is tested on the double because casting a real that does not fit an int is
        // undefined. The bound itself is refused: 2147483646 passes, 2147483647 and -2147483648 do
        // not. Written as a negated "less than", the test also fails for NaN.
        if (!(std::fabs(real) < static_cast<double>(std::numeric_limits<int>::max())))
            Fail("\"" + path + "\" is out of range");
        if (value.is_number_float()) return static_cast<int>(std::trunc(real));
        return value.get<int>();
    }

    // Lets a file write a cell or name as a string or as a bare value: "1" and 1 both give 1 as
    // text. Other values give their JSON form, such as true or null, and are not refused.
    static std::string Text(const ordered_json& value) {
        return value.is_string() ? value.get<std::string>() : value.dump();
    }

    // Top-level keys have an empty path, so "name" stays "name", while "board" and "obj" give
    // "board.obj".
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    static std::string TypeName(const ordered_json& value) {
        if (value.is_string()) return "a string";
        if (value.is_number()) return "a number";
        if (value.is_array()) return "an array";
        if (value.is_object()) return "an object";
        if (value.is_boolean()) return "a boolean";
        return "null";
    }

  private:
    std::string source_;
};

// The pairs come out in the file's order because ordered_json keeps it. A value that is not a
// number throws; {"A": 10, "B": 2.7} gives A with 10 and B with 2.
std::vector<LevelManager::LevelObject> Pairs(const Reader& in, const ordered_json& object,
                                             const std::string& path) {
    std::vector<LevelManager::LevelObject> pairs;
    for (const auto& [key, value] : object.items())
        pairs.push_back({key, in.ToNumber(value, path + "." + key)});
    return pairs;
}

// Needs a size already checked to be positive, since the comparisons below cast it to size_t and a
// negative side would become huge. Too few rows or cells is a fault, but extra ones are ignored:
// with height 8 and nine rows, rows 0 to 7 are read, and row 0 lands in grid row 7.
LevelManager::LayerGrid ReadLayer(const Reader& in, const ordered_json& board,
                                  const std::string& name, LevelManager::GridSize size) {
    const std::string path = "board." + name;
    const ordered_json& rows = in.Array(board, name, "board");
    if (rows.size() < static_cast<size_t>(size.height))
        in.Fail("\"" + path + "\" has " + std::to_string(rows.size()) + " rows, the board " +
                std::to_string(size.height));
    // Each row is made only once the file has shown it holds the cells, so a size far beyond
    // the file is reported instead of allocated.
    LevelManager::LayerGrid grid(size.height);
    for (int r = 0; r < size.height; ++r) {
        const std::string rowPath = path + "[" + std::to_string(r) + "]";
        const ordered_json& row = rows[r];
        if (!row.is_array())
            in.Fail("\"" + rowPath + "\" must be an array, not " + Reader::TypeName(row));
        if (row.size() < static_cast<size_t>(size.width))
            in.Fail("\"" + rowPath + "\" has " + std::to_string(row.size()) + " cells, the board " +
                    std::to_string(size.width));
        // The file lists the top row first; the grid keeps row 0 at the bottom.
        std::vector<std::string>& line = grid[size.height - 1 - r];
        line.reserve(size.width);
        for (int c = 0; c < size.width; ++c) line.push_back(Reader::Text(row[c]));
    }
    return grid;
}

// Sets bDIBAN on each call, whatever it held before. Code 4 comes back as COMMON with the flag
// set, so Read treats it as a common level and requires its animals too. An unknown code such as 9
// is a plain COMMON level, not a fault.
LevelsType TypeForCode(int code, bool& bDIBAN) {
    bDIBAN = false;
    switch (code) {
        case 4:
            bDIBAN = true;
            return LevelsType::COMMON;
        case 3:
            return LevelsType::WOLF;
        case 2:
            return LevelsType::TIGER;
        default:
            return LevelsType::COMMON;
    }
}

// Parses the text, refusing a key given twice in one object: the JSON reader would keep one of
// the values without a word, and the designer meant one of them.
ordered_json ParseWithoutTwins(const Reader& in, const std::string& text) {
    // One object or array that is still open while parsing. The index starts at -1 so that the
    // first element moves it to 0; key is the one read last, and keys holds those seen so far in
    // this object.
    struct Frame {
        bool isArray;
        int index = -1;
        std::string key;
        std::vector<std::string> keys;
    };
    std::vector<Frame> frames;
    // Path of the innermost open container. The last frame is left out because its own key or
    // index points inside it: with the level, "board" and "visibleSize" open, the first two frames
    // give "board.visibleSize". An array frame adds its index, as in "Objective.target[1]".
    auto path = [&frames] {
        std::string out;
        for (size_t i = 0; i + 1 < frames.size(); ++i)
            out += frames[i].isArray ? "[" + std::to_string(frames[i].index) + "]"
                                     : (out.empty() ? "" : ".") + frames[i].key;
        return out;
    };
    // Counts a new value in the array around it; inside an object it does nothing.
    auto element = [&frames] {
        if (!frames.empty() && frames.back().isArray) ++frames.back().index;
    };
    using Event = ordered_json::parse_event_t;
    auto watch = [&](int, Event event, ordered_json& parsed) {
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // Must run before the push: the new container is an element of the one around it,
                // and after the push its own frame would be at the back.
                element();
                frames.push_back({event == Event::array_start, -1, {}, {}});
                break;
            case Event::object_end:
            case Event::array_end:
                frames.pop_back();
                break;
            case Event::key: {
                Frame& object = frames.back();
                object.key = parsed.get<std::string>();
                // The search runs before the key is added to the list, or each key would match
                // itself. The list belongs to one frame, so the same key in two different objects
                // is fine.
                for (const std::string& seen : object.keys)
                    if (seen == object.key) {
                        const std::string where = path();
                        in.Fail("key " + DataError::Quote(object.key) + " is given twice in " +
                                (where.empty() ? "the level object" : "\"" + where + "\""));
                    }
                object.keys.push_back(object.key);
                break;
            }
            case Event::value:
                element();
                break;
        }
        // Returning false would make the JSON parser drop the value from the result.
        return true;
    };
    return JsonText::Parse(text, in.Source(), watch);
}

}  // namespace

LevelRecord LevelReader::Read(const std::string& text, const std::string& source) {
    const Reader in(source);
    LevelRecord record;
    record.dJsonData = ParseWithoutTwins(in, text);
    // Refers to the document inside the record, so the record keeps the whole parsed file,
    // including keys that are not read below.
    const ordered_json& doc = record.dJsonData;
    if (!doc.is_object()) in.Fail("the level must be a JSON object, not " + Reader::TypeName(doc));

    record.LevelName = Reader::Text(in.Key(doc, "name", ""));
    auto guide = doc.find("isOpenGuide");
    // The key may be absent, which means false. Both 1 and "1" turn it on; true does not, as its
    // text is "true".
    record.isOpenGuide = guide != doc.end() && Reader::Text(*guide) == "1";

    const ordered_json& objective = in.Object(doc, "Objective", "");
    record.iConfigMove = in.Number(objective, "imove", "Objective");
    record.levelTpye = TypeForCode(in.Number(objective, "levelTpye", "Objective"), record.bDIBAN);

    // A wolf level has its own target list, so ObjTarget, iAllTarget and isSingleRoom keep their
    // defaults and "target" is not required.
    if (record.levelTpye == LevelsType::WOLF) {
        record.wolfHp = in.Number(objective, "wolfHp", "Objective");
        record.wolfbout = in.Number(objective, "wolfbout", "Objective");
        record.ObjWolfSkill =
            Pairs(in, in.Object(objective, "wolfskill", "Objective"), "Objective.wolfskill");
        record.ObjWolfTarget =
            Pairs(in, in.Object(objective, "wolftarget", "Objective"), "Objective.wolftarget");
    } else {
        const ordered_json& targets = in.Array(objective, "target", "Objective");
        for (size_t i = 0; i < targets.size(); ++i) {
            const std::string path = "Objective.target[" + std::to_string(i) + "]";
            if (!targets[i].is_object())
                in.Fail("\"" + path + "\" must be an object, not " + Reader::TypeName(targets[i]));
            // An object may hold several keys: {"A": 10, "B": 5} counts as two targets, just like
            // two objects with one key each. iAllTarget therefore counts pairs, not array entries.
            for (const LevelManager::LevelObject& target : Pairs(in, targets[i], path)) {
                record.ObjTarget.push_back(target);
                ++record.iAllTarget;
            }
        }
        record.isSingleRoom = record.iAllTarget == 1;
        // A tiger level needs no "targetPeople", while one of type 4 does, since it is COMMON by
        // now. An animal name that is not known becomes a cow.
        if (record.levelTpye == LevelsType::COMMON) {
            const ordered_json& people = in.Object(objective, "targetPeople", "Objective");
            for (const auto& [slot, animal] : people.items())
                record.ObjTargetPeople.emplace_back(slot, PeopleTypeForName(Reader::Text(animal)));
        }
    }

    // Optional: a broken entry ends the list where it is.
    auto remain = objective.find("RemainMoveChangeSkill");
    if (remain != objective.end() && remain->is_object()) {
        // Entries before the broken one stay: {"V_SKILL": 2, "H_SKILL": "x"} keeps V_SKILL with 2.
        // The count is converted before the entry is added, so no half-made entry remains.
        try {
            for (const auto& [name, count] : remain->items())
                record.RemainMoveChangeSkill.emplace_back(
                    SkillTypeForName(name), in.ToNumber(count, "RemainMoveChangeSkill." + name));
        } catch (const DataError&) {
        }
    }

    record.levelMasteryScore1 = in.Number(doc, "levelMasteryScore1", "");
    record.levelMasteryScore2 = in.Number(doc, "levelMasteryScore2", "");
    record.levelMasteryScore3 = in.Number(doc, "levelMasteryScore3", "");

    record.iPandaScore = 50000;
    auto panda = doc.find("iPandaScore");
    if (panda != doc.end() && panda->is_number()) {
        // A value that is not a number was passed over above, so what can throw here is a number
        // out of range; the default then stands.
        try {
            record.iPandaScore = in.ToNumber(*panda, "iPandaScore");
        } catch (const DataError&) {
            record.iPandaScore = 50000;
        }
    }

    record.gemSpawnChance = Pairs(in, in.Object(doc, "gemSpawnChance", ""), "gemSpawnChance");
    // A draw from an empty list cannot pick a candy.
    if (record.gemSpawnChance.empty()) in.Fail("\"gemSpawnChance\" lists no candy key");
    // Does not depend on the file's own list: all six colours with equal weight.
    for (const char* colour : {"A", "B", "C", "D", "E", "F"})
        record.gemSpawnChanceAll.push_back({colour, 1});

    const ordered_json& board = in.Object(doc, "board", "");
    const ordered_json& size = in.Object(board, "visibleSize", "board");
    record.GribVisibleSize.width = in.Number(size, "width", "board.visibleSize");
    record.GribVisibleSize.height = in.Number(size, "height", "board.visibleSize");
    const int width = record.GribVisibleSize.width, height = record.GribVisibleSize.height;
    // Has to come before the layers are read, as ReadLayer allocates the rows from this height and
    // casts both sides to an unsigned type.
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
        in.Fail("\"board.visibleSize\" must be from 1 x 1 to " + std::to_string(kLargestSide) +
                " x " + std::to_string(kLargestSide) + ", not " + std::to_string(width) + " x " +
                std::to_string(height));
    // Must follow the order of LayerNames, because the loop pairs the two by index. A name added
    // or moved there without the same change here would fill the wrong grid or run past the array.
    LevelManager::LayerGrid* grids[] = {&record.sub, &record.top,      &record.obj,
                                        &record.ice, &record.transfer, &record.barrier};
    for (size_t i = 0; i < LayerNames().size(); ++i)
        *grids[i] = ReadLayer(in, board, LayerNames()[i], record.GribVisibleSize);
    return record;
}

// Casts the position in the list to the enum, so "owl" at index 8 gives the value 8, and the list
// has to keep the enum's order. The match is exact, including case; a name not found gives cow.
SpritePeopleType LevelReader::PeopleTypeForName(const std::string& name) {
    const std::vector<std::string>& names = PeopleNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<SpritePeopleType>(i);
    return SpritePeopleType::cow;
}

// Built once, on the first call, so the returned reference stays good for the rest of the run.
const std::vector<std::string>& LevelReader::PeopleNames() {
    static const std::vector<std::string> names = {"cow",     "dog",   "elephant", "leopard",
                                                   "penguin", "hippo", "eagle",    "crocodile",
                                                   "owl",     "sloth"};
    return names;
}

// A name other than these two, a misspelled one included, gives C_5_SKILL without an error.
SkillType LevelReader::SkillTypeForName(const std::string& name) {
    if (name == "V_SKILL") return SkillType::V_SKILL;
    if (name == "H_SKILL") return SkillType::H_SKILL;
    return SkillType::C_5_SKILL;
}

const std::vector<std::string>& LevelReader::LayerNames() {
    static const std::vector<std::string> names = {"sub", "top",      "obj",
                                                   "ice", "transfer", "barrier"};
    return names;
}
