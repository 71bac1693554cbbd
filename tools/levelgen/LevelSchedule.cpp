#include "tools/levelgen/LevelSchedule.h"

#include <algorithm>
#include <stdexcept>

#include "tools/levelgen/GenRandom.h"
#include "tools/levelgen/Mechanism.h"

namespace {

// Half the width of a level's band, in shares of 1.
constexpr double kBandHalf = 0.08;
// A mechanism stays more likely for this many levels after it is introduced.
constexpr int kFreshFor = 80;
constexpr int kFreshWeight = 2;

// How far along the map the level is, 0 at the first generated level and 1 at the last.
double Along(int level) {
    return std::clamp(static_cast<double>(level - LevelSchedule::kFirstLevel) /
                          (LevelSchedule::kLastLevel - LevelSchedule::kFirstLevel),
                      0.0, 1.0);
}

const Mechanism* IntroducedAt(int level) {
    for (const Mechanism* mechanism : Mechanism::Introduced())
        if (mechanism->since == level) return mechanism;
    return nullptr;
}

// How many mechanisms a level of the role combines.
int SetSize(LevelSchedule::Role role, int level, GenRandom& dice) {
    switch (role) {
        case LevelSchedule::Role::Breather:
        case LevelSchedule::Role::Introduction:
            return 1;
        case LevelSchedule::Role::Hard:
            return dice.Chance(level > 200 ? 60 : 30) ? 3 : 2;
        default:
            return dice.Chance(std::min(80, 30 + level / 10)) ? 2 : 1;
    }
}

}  // namespace

LevelSchedule::Role LevelSchedule::RoleOf(int level) {
    if (IntroducedAt(level)) return Role::Introduction;
    const int place = (level - 1) % 10;
    if (place == 0) return Role::Breather;
    if (place == 9) return Role::Hard;
    return Role::Climb;
}

const char* LevelSchedule::RoleName(Role role) {
    switch (role) {
        case Role::Breather:
            return "breather";
        case Role::Hard:
            return "hard";
        case Role::Introduction:
            return "introduction";
        default:
            return "climb";
    }
}

LevelSchedule::Band LevelSchedule::BandOf(int level, Role role) {
    // The page's easiest and hardest aims drift harder along the map: 95 to 70 % on the first
    // pages, 85 to 35 % on the last.
    const double t = Along(level);
    const double easiest = 0.95 - 0.10 * t;
    const double hardest = 0.70 - 0.35 * t;
    const int place = (level - 1) % 10;
    // A saw-tooth: from the breather up to the hard tenth level, with a short rest at the sixth.
    double climb = place / 9.0;
    if (place == 5) climb -= 0.15;
    if (role == Role::Introduction) climb = 0.05;
    Band band;
    band.aim = easiest - (easiest - hardest) * std::clamp(climb, 0.0, 1.0);
    band.low = std::max(0.05, band.aim - kBandHalf);
    band.high = std::min(1.0, band.aim + kBandHalf);
    band.randomCeiling = 0.60 - 0.30 * t;
    return band;
}

LevelSchedule::Plan LevelSchedule::Draw(int level, const Plan* before) const {
    Plan plan;
    plan.level = level;
    plan.role = RoleOf(level);
    plan.band = BandOf(level, plan.role);
    if (const Mechanism* fresh = IntroducedAt(level)) {
        plan.introduces = fresh->name;
        plan.mechanisms = {fresh->name};
        if (fresh->target.empty()) plan.mechanisms.push_back("colours");
        std::sort(plan.mechanisms.begin(), plan.mechanisms.end());
        return plan;
    }
    GenRandom dice{static_cast<uint64_t>(level), seed_, 0x5c4ed01e};
    std::vector<const Mechanism*> pool;
    for (const Mechanism& mechanism : Mechanism::Catalogue()) {
        if (mechanism.since >= level) continue;
        const bool fresh = !mechanism.hint.empty() && level - mechanism.since <= kFreshFor;
        for (int i = 0; i < (fresh ? kFreshWeight : 1); ++i) pool.push_back(&mechanism);
    }
    const int size = SetSize(plan.role, level, dice);
    for (int attempt = 0;; ++attempt) {
        std::vector<std::string> set;
        while (static_cast<int>(set.size()) < size) {
            const Mechanism* pick = pool[dice.Between(0, static_cast<int>(pool.size()) - 1)];
            if (std::find(set.begin(), set.end(), pick->name) == set.end())
                set.push_back(pick->name);
        }
        std::sort(set.begin(), set.end());
        if (!before || set != before->mechanisms || attempt > 100) {
            plan.mechanisms = set;
            break;
        }
    }
    return plan;
}

const LevelSchedule::Plan& LevelSchedule::At(int level) {
    if (level < kFirstLevel || level > kLastLevel)
        throw std::out_of_range("level " + std::to_string(level) +
                                " is not one the generator makes (" + std::to_string(kFirstLevel) +
                                " to " + std::to_string(kLastLevel) + ")");
    if (auto found = plans_.find(level); found != plans_.end()) return found->second;
    const Plan* before = level > kFirstLevel ? &At(level - 1) : nullptr;
    return plans_.emplace(level, Draw(level, before)).first->second;
}
