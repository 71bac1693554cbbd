#include "platform/runtime/Analytics.h"

#include <utility>

void Analytics::LevelEvent(int level, const std::string& status) {
    Event("level " + std::to_string(level) + ": " + status);
}

void Analytics::Event(const std::string& name) {
    // Nothing reads the events off the device: a long session keeps only the latest.
    if (recorded.size() >= kKept) recorded.erase(recorded.begin(), recorded.begin() + kKept / 2);
    recorded.push_back(name);
}

std::vector<std::string> Analytics::TakeRecorded() {
    return std::exchange(recorded, {});
}
