/*
 * Builds a level file's text in two stages: everything except the board goes into one JSON object
 * that is dumped on a single line, and the board is then joined on as text, which is what lets
 * each layer row have a line of its own. The objective part follows the kind of the level: wolf
 * levels carry their own four keys, other kinds a target list, and common ones also the animals.
 * Keys appear in the order they are set, because ordered_json keeps insertion order.
 */
#include "level/LevelWriter.h"

#include "level/Decimal.h"

using nlohmann::ordered_json;

namespace {

// The floor flag counts only when the kind is neither WOLF nor TIGER: COMMON with bDIBAN set gives
// 4, WOLF with it set still gives 3.
int TypeCode(const LevelRecord& record) {
    switch (record.levelTpye) {
        case LevelsType::WOLF:
            return 3;
        case LevelsType::TIGER:
            return 2;
        default:
            return record.bDIBAN ? 4 : 1;
    }
}

// Whatever is not V_SKILL or H_SKILL is written as C_5_SKILL, so a further kind needs its own
// branch here.
const char* SkillName(SkillType type) {
    if (type == SkillType::V_SKILL) return "V_SKILL";
    if (type == SkillType::H_SKILL) return "H_SKILL";
    return "C_5_SKILL";
}

ordered_json Pairs(const std::vector<LevelManager::LevelObject>& pairs) {
    ordered_json object = ordered_json::object();
    for (const auto& pair : pairs) object[pair.key] = pair.value;
    return object;
}

ordered_json Objective(const LevelRecord& record) {
    ordered_json objective = {{"levelTpye", TypeCode(record)}, {"imove", record.iConfigMove}};
    if (record.levelTpye == LevelsType::WOLF) {
        objective["wolfHp"] = record.wolfHp;
        objective["wolfbout"] = record.wolfbout;
        objective["wolfskill"] = Pairs(record.ObjWolfSkill);
        objective["wolftarget"] = Pairs(record.ObjWolfTarget);
    } else {
        ordered_json targets = ordered_json::array();
        // The inner braces make a key and value pair and the outer ones an object around it, so
        // {"A", 5} becomes {"A":5}. Separate objects keep a key that occurs twice, which one
        // shared object would merge.
        for (const auto& target : record.ObjTarget) targets.push_back({{target.key, target.value}});
        objective["target"] = targets;
    }
    if (record.levelTpye == LevelsType::COMMON) {
        ordered_json people = ordered_json::object();
        for (const auto& [slot, animal] : record.ObjTargetPeople)
            people[slot] = LevelReader::PeopleNames().at(static_cast<size_t>(animal));
        objective["targetPeople"] = people;
    }
    if (!record.RemainMoveChangeSkill.empty()) {
        ordered_json remain = ordered_json::object();
        for (const auto& [skill, count] : record.RemainMoveChangeSkill)
            remain[SkillName(skill)] = count;
        objective["RemainMoveChangeSkill"] = remain;
    }
    return objective;
}

// The array must stay in the order of LayerReader's layer names, since Write uses one index for
// both; an index above 5 reads past its end.
const LevelManager::LayerGrid& Grid(const LevelRecord& record, size_t layer) {
    const LevelManager::LayerGrid* grids[] = {&record.sub, &record.top,      &record.obj,
                                              &record.ice, &record.transfer, &record.barrier};
    return *grids[layer];
}

}  // namespace

std::string LevelWriter::Write(const LevelRecord& record) {
    ordered_json head = ordered_json::object();
    // The editor names a level by its number.
    if (std::optional<int> number = Decimal::Parse(record.LevelName))
        head["name"] = *number;
    else
        head["name"] = record.LevelName;
    if (record.isOpenGuide) head["isOpenGuide"] = "1";
    head["Objective"] = Objective(record);
    head["levelMasteryScore1"] = record.levelMasteryScore1;
    head["levelMasteryScore2"] = record.levelMasteryScore2;
    head["levelMasteryScore3"] = record.levelMasteryScore3;
    head["iPandaScore"] = record.iPandaScore;
    head["gemSpawnChance"] = Pairs(record.gemSpawnChance);

    std::string text = head.dump();
    // Drops the closing brace of the dump so that "board" still lands inside the head object; the
    // "}}" at the end closes the board and then the head.
    text.pop_back();
    const ordered_json size = {{"width", record.GribVisibleSize.width},
                               {"height", record.GribVisibleSize.height}};
    text += ",\n\"board\":{\"visibleSize\":" + size.dump();
    for (size_t layer = 0; layer < LevelReader::LayerNames().size(); ++layer) {
        text += ",\"" + LevelReader::LayerNames()[layer] + "\":[";
        const LevelManager::LayerGrid& grid = Grid(record, layer);
        // The file lists the top row first; the grid keeps row 0 at the bottom.
        for (size_t r = grid.size(); r-- > 0;)
            text += (r + 1 == grid.size() ? "\n" : ",\n") + ordered_json(grid[r]).dump();
        text += "]";
    }
    return text + "}}\n";
}
