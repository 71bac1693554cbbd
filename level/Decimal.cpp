/*
 * Reads decimal integers with std::from_chars and accepts them only when the number uses up the
 * whole text. Problem repeats the int reading, so its verdict matches Parse and not the wider
 * Parse64.
 */
#include "level/Decimal.h"

#include <charconv>

#include "level/DataError.h"

namespace {

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    T value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12x" yields 12 with ptr on
    // the "x" and is refused here.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> Decimal::Parse(std::string_view text) {
    return ParseWhole<int>(text);
}

std::optional<int64_t> Decimal::Parse64(std::string_view text) {
    return ParseWhole<int64_t>(text);
}

std::string Decimal::Problem(std::string_view text) {
    const std::string quoted = DataError::Quote(text);
    if (text.empty()) return "the empty text is not a decimal integer";
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Tested before the general error, because digits that overflow an int also leave ec set.
    if (ec == std::errc::result_out_of_range) return quoted + " is out of range for a number";
    if (ec != std::errc()) return quoted + " is not a decimal integer";
    if (ptr != end)
        return quoted + " has " + DataError::Quote({ptr, static_cast<size_t>(end - ptr)}) +
               " after the number";
    return "";
}
