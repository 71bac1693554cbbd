/*
 * Turns text such as "1,3,7-9" into sorted, distinct level numbers. Parse walks the items between
 * commas and gathers levels in a local vector, so `levels` stays empty unless the whole text is
 * good.
 */
#include "app/LevelList.h"

#include <algorithm>
#include <cstdint>

#include "level/Decimal.h"

namespace {

std::optional<int> LevelNumber(const std::string& text) {
    std::optional<int> number = Decimal::Parse(text);
    if (!number || *number < 1) return std::nullopt;
    return number;
}

}  // namespace

std::optional<std::string> LevelList::Parse(const std::string& text, std::vector<int>& levels) {
    levels.clear();
    std::vector<int> found;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // Without a further comma the count is huge, and substr stops at the end of the text.
        const std::string item = text.substr(start, comma - start);
        if (item.empty())
            return "'" + text + "' has an empty item: write levels as 5, 1-50 or 1,3,7-9";
        const size_t dash = item.find('-');
        const std::optional<int> first = LevelNumber(item.substr(0, dash));
        const std::optional<int> last =
            dash == std::string::npos ? first : LevelNumber(item.substr(dash + 1));
        if (!first || !last)
            return "'" + item + "' is not a level or a range of levels (levels count from 1)";
        if (*last < *first) return "the range '" + item + "' runs backwards";
        // A range holds last - first + 1 levels, hence >=: alone, "1-100000" passes and "1-100001"
        // is refused. Repeated levels count towards the limit, as they are removed later.
        if (*last - *first >= kMostLevels - static_cast<int>(found.size()))
            return "'" + text + "' names more than " + std::to_string(kMostLevels) + " levels";
        // Counted wider than int: a range ending at the largest int must not wrap round.
        for (int64_t level = *first; level <= *last; ++level)
            found.push_back(static_cast<int>(level));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::sort(found.begin(), found.end());
    // unique drops only neighbouring repeats, so the sort must come first: "3,1-3" ends as 1, 2,
    // 3.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    levels = std::move(found);
    return std::nullopt;
}
