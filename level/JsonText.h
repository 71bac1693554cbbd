#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

// The game's one reading of JSON text: level files, tutorial scripts, Config and the panel list.
// It refuses text nested deeper than any of them needs, since a value nested thousands deep
// cannot be copied or walked without running out of stack.
class JsonText {
  public:
    static constexpr int kDeepest = 64;

    // The parser's callback: return false to leave the value out, or throw to stop.
    using Watch = std::function<bool(int depth, nlohmann::ordered_json::parse_event_t event,
                                     nlohmann::ordered_json& parsed)>;

    // Throws DataError "source: ..." (where in the text, when the JSON is broken) when the text is
    // not JSON or nests deeper than kDeepest.
    static nlohmann::ordered_json Parse(const std::string& text, const std::string& source,
                                        const Watch& watch = {});
};
