#pragma once

#include <optional>
#include <string>
#include <vector>

// The levels a command is asked to cover, written as a designer would: "5", "1-50" or
// "1,3,7-9".
class LevelList {
  public:
    // The most levels one list may name, so a slip such as "1-2000000000" is refused at once.
    static constexpr int kMostLevels = 100000;

    // Reads `text` into `levels`, in increasing order, each level once; the fault when the text
    // is not such a list (nothing in `levels` then).
    static std::optional<std::string> Parse(const std::string& text, std::vector<int>& levels);
};
