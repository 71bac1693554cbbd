#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Which mechanisms each generated level uses and how hard it should play. Pages of ten levels
// (1-10, 11-20, ...) open with a breather, climb, and end with a hard level; a mechanism new to
// the map first comes alone on an easy level of its own and then joins the pool; neighbouring
// levels never use the same set.
class LevelSchedule {
  public:
    enum class Role { Breather, Climb, Hard, Introduction };

    // The greedy bot's win rate the level aims at, the band it must land in, and the most the
    // random bot may win (all shares of 1).
    struct Band {
        double aim = 0;
        double low = 0;
        double high = 0;
        double randomCeiling = 0;
    };

    struct Plan {
        int level = 0;
        Role role = Role::Climb;
        // Catalogue names, sorted.
        std::vector<std::string> mechanisms;
        // The mechanism the level introduces, or empty.
        std::string introduces;
        Band band;
    };

    static constexpr int kFirstLevel = 51;
    static constexpr int kLastLevel = 900;

    explicit LevelSchedule(uint64_t seed) : seed_(seed) {}

    // The plan of `level` (kFirstLevel to kLastLevel); the schedule is worked out in map order,
    // each level's set drawn against its neighbour's.
    const Plan& At(int level);

    static Role RoleOf(int level);
    static Band BandOf(int level, Role role);
    static const char* RoleName(Role role);

  private:
    Plan Draw(int level, const Plan* before) const;
    uint64_t seed_;
    std::map<int, Plan> plans_;
};
