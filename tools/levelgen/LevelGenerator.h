#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelPicture.h"
#include "tools/levelgen/LevelSchedule.h"

// One candidate board of a generated level, before its moves and stars are known.
struct GeneratedLevel {
    int level = 0;
    int candidate = 0;
    std::string shape;
    std::vector<std::string> mechanisms;
    // The board as layer pictures; its moves, stars and targets are set by Record().
    LevelPicture picture;

    // The level record with these moves and star scores, named `name` ("51_1").
    LevelRecord Record(const std::string& name, int moves, const std::array<int, 3>& stars) const;
    // The level file's text, through the game's level writer.
    std::string FileText(const std::string& name, int moves, const std::array<int, 3>& stars) const;
};

// Composes a level of the plan's mechanisms on a shape of the library: deterministic by the
// plan's level, the run's seed and the candidate number.
class LevelGenerator {
  public:
    // Candidates from this number on are composed with less of each mechanism: the ones a
    // level gets when none of the first passed.
    static constexpr int kLightFrom = 6;

    static GeneratedLevel Make(const LevelSchedule::Plan& plan, uint64_t seed, int candidate);
    // The level files a level is loaded from: levels up to 100 have both the variant file
    // (`lv<N>_1`) the game loads and `lv<N>`, later levels only `lv<N>`.
    static std::vector<std::string> FileNames(int level);
};
