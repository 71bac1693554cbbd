/*
 * Appends events as text to one shared list, which TakeRecorded hands over and leaves empty.
 */
#include "platform/runtime/Analytics.h"

#include <utility>

void Analytics::LevelEvent(int level, const std::string& status) {
    recorded.push_back("level " + std::to_string(level) + ": " + status);
}

void Analytics::Event(const std::string& name) {
    recorded.push_back(name);
}

std::vector<std::string> Analytics::TakeRecorded() {
    return std::exchange(recorded, {});
}
