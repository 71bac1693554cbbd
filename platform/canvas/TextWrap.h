#pragma once

#include <functional>
#include <string>

// Breaking a text into lines that fit a box: at blanks, and between the characters of Chinese
// and Japanese, which write no blanks (a closing mark such as "，" or "！" never starts a line and
// an opening bracket never ends one). Explicit line breaks stay. Widths and heights are in the
// pixels of the measure.
class TextWrap {
  public:
    using Measure = std::function<int(const std::string& line)>;

    // The text with line breaks where a line would grow wider than `width`. A word wider than
    // `width` keeps a line of its own.
    static std::string Wrap(const std::string& text, int width, const Measure& measure);
    // The text broken so that, drawn at the largest scale of 1, 0.9, ... 0.5 that lets it, its
    // lines of `lineHeight` fit `width` x `height`; at 0.5 when none does (the drawing shrinks it
    // the rest of the way).
    static std::string Fit(const std::string& text, int width, int height, int lineHeight,
                           const Measure& measure);
};
