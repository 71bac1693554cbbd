#include "platform/canvas/TextWrap.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The code point starting at text[at] and its length in bytes; a broken byte counts as one.
std::pair<char32_t, size_t> Decode(const std::string& text, size_t at) {
    const auto b = static_cast<unsigned char>(text[at]);
    size_t len = b < 0x80           ? 1
                 : (b >> 5) == 0x6  ? 2
                 : (b >> 4) == 0xE  ? 3
                 : (b >> 3) == 0x1E ? 4
                                    : 1;
    if (at + len > text.size()) len = 1;
    char32_t cp = len == 1 ? b : b & (0xFF >> (len + 1));
    for (size_t i = 1; i < len; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return {cp, len};
}

// Chinese characters, kana, CJK marks and full-width forms: a line may break beside them.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

bool MayNotStartLine(char32_t c) {
    static const std::u32string marks = U"，。、！？：；）」』】〉》ー～・…,.!?:;)";
    return marks.find(c) != std::u32string::npos;
}

bool MayNotEndLine(char32_t c) {
    static const std::u32string marks = U"（「『【〈《(";
    return marks.find(c) != std::u32string::npos;
}

// The pieces a line is made of: each ends where a line may break. `blank` says whether the
// break is a blank, dropped at a line's end.
struct Piece {
    std::string text;
    bool blank = false;
};

std::vector<Piece> Pieces(const std::string& line) {
    std::vector<Piece> pieces(1);
    char32_t previous = 0;
    for (size_t at = 0; at < line.size();) {
        const auto [cp, len] = Decode(line, at);
        if (cp == U' ') {
            pieces.back().blank = true;
            pieces.emplace_back();
            previous = 0;
            at += len;
            continue;
        }
        const bool cjkBreak = previous != 0 && (IsCjk(previous) || IsCjk(cp)) &&
                              !MayNotStartLine(cp) && !MayNotEndLine(previous);
        if (cjkBreak) pieces.emplace_back();
        pieces.back().text.append(line, at, len);
        previous = cp;
        at += len;
    }
    return pieces;
}

std::string WrapLine(const std::string& line, int width, const TextWrap::Measure& measure) {
    std::string out, current;
    bool blankBefore = false;
    for (const Piece& piece : Pieces(line)) {
        const std::string joined = current + (blankBefore ? " " : "") + piece.text;
        if (!current.empty() && measure(joined) > width) {
            out += current + '\n';
            current = piece.text;
        } else {
            current = joined;
        }
        blankBefore = piece.blank;
    }
    return out + current;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

}  // namespace

std::string TextWrap::Wrap(const std::string& text, int width, const Measure& measure) {
    std::string out;
    const std::vector<std::string> lines = Lines(text);
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? "\n" : "") + WrapLine(lines[i], width, measure);
    return out;
}

// The same number of lines in the narrowest width that keeps it, so that the lines come out
// even and no word is left alone on the last one.
static std::string Balance(const std::string& text, int width, const TextWrap::Measure& measure) {
    const std::string wrapped = TextWrap::Wrap(text, width, measure);
    const size_t count = Lines(wrapped).size();
    if (count < 2) return wrapped;
    int low = width / 2, high = width;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (Lines(TextWrap::Wrap(text, mid, measure)).size() == count)
            high = mid;
        else
            low = mid + 1;
    }
    return TextWrap::Wrap(text, high, measure);
}

std::string TextWrap::Fit(const std::string& text, int width, int height, int lineHeight,
                          const Measure& measure) {
    std::string wrapped = text;
    for (int tenths = 10; tenths >= 5; --tenths) {
        const double scale = tenths / 10.0;
        wrapped = Balance(text, static_cast<int>(width / scale), measure);
        int widest = 0;
        const std::vector<std::string> lines = Lines(wrapped);
        for (const std::string& line : lines) widest = std::max(widest, measure(line));
        const double tall = static_cast<double>(lines.size()) * lineHeight;
        if (widest * scale <= width && tall * scale <= height) break;
    }
    return wrapped;
}
