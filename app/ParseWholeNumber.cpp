/*
 * Accepts text only when all of it is a decimal int of at least `min`; empty or overflowing text
 * gives nullopt.
 */
#include <charconv>

#include "app/Commands.h"

std::optional<int> ParseWholeNumber(const std::string& text, int min) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min) return std::nullopt;
    return value;
}
