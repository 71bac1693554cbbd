#include "level/JsonText.h"

#include "level/DataError.h"

namespace {

using nlohmann::ordered_json;

// The JSON library quotes all it read of the broken token, which may be a whole long line.
std::string CutLastRead(const std::string& message) {
    const std::string marker = "; last read: '";
    const size_t at = message.find(marker);
    if (at == std::string::npos) return message;
    std::string token = message.substr(at + marker.size());
    if (!token.empty() && token.back() == '\'') token.pop_back();
    return message.substr(0, at) + "; last read: " + DataError::Quote(token);
}

struct TooDeep {};

}  // namespace

ordered_json JsonText::Parse(const std::string& text, const std::string& source,
                             const Watch& watch) {
    const std::string prefix = source.empty() ? "" : source + ": ";
    auto guard = [&watch](int depth, ordered_json::parse_event_t event, ordered_json& parsed) {
        const bool opens = event == ordered_json::parse_event_t::object_start ||
                           event == ordered_json::parse_event_t::array_start;
        if (opens && depth >= kDeepest) throw TooDeep{};
        return watch ? watch(depth, event, parsed) : true;
    };
    try {
        return ordered_json::parse(text, guard);
    } catch (const TooDeep&) {
        throw DataError(prefix + "the JSON is nested deeper than " + std::to_string(kDeepest) +
                        " levels");
    } catch (const ordered_json::exception& e) {
        // Not only parse errors: a number too large for a double is out_of_range.
        throw DataError(prefix + "not valid JSON: " + CutLastRead(e.what()));
    }
}
