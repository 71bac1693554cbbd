#pragma once

#include <string>
#include <vector>

// The analytics service: the game reports what players do, and this stand-in keeps the events
// in order instead of sending them anywhere, so tests and the scenario runner can read them. It
// holds at most kKept events; past that the older half is dropped.
class Analytics {
  public:
    // A level's progress event: "2" the targets are met; "6_" + n with n targets left.
    static void LevelEvent(int level, const std::string& status);
    // A design event ("Level:Pause:Level_12").
    static void Event(const std::string& name);

    // The events since the start or the last call, oldest first ("level 12: 2").
    static std::vector<std::string> TakeRecorded();

    static constexpr size_t kKept = 1000;
    static inline std::vector<std::string> recorded;
};
