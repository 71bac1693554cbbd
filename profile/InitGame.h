#pragma once

#include <string>

// Start-up's preparation of the profile: the rules values, the first-start grants and booster
// locks, the unlocks by progress, the daily markers and the daily challenge draw. Run once per
// start, before any screen reads the profile.
class InitGame {
  public:
    // Today's day stamp at start.
    static inline std::string sTime;
    // 0 at a very first start (the title screen then goes straight into level 1).
    static inline int iDB_FirstLogin = 0;

    static void Init();
    // Puts a daily challenge into the first empty slot: challenge 1 on the first opening, else a
    // random one of 2..20 not already in a slot. False when all three slots are taken.
    static bool AddChallenge(bool bFirst);
};
