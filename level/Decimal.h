#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The game's one reading of a number written as text: a decimal integer, an optional "-" and
// digits, filling the whole text (no blanks, no "+", nothing after it).
class Decimal {
  public:
    static std::optional<int> Parse(std::string_view text);
    static std::optional<int64_t> Parse64(std::string_view text);
    // Why text is not a decimal int, ready for a message ("\"one\" is not a decimal integer");
    // empty when it is one.
    static std::string Problem(std::string_view text);
};
