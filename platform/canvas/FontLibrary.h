#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

// Finds font files through fontconfig and keeps the opened faces by file, size and outline.
// Texts without a font of their own use the default face (Noto Sans, or the font named by the
// environment variable M3_FONT: a font file or a fontconfig pattern); a text with characters
// that face lacks, such as Chinese, Japanese or Korean, uses Noto Sans CJK instead. A text with a
// font of its own (a language's face, such as "Noto Sans CJK JP") that lacks some of its
// characters falls back the same way.
class FontLibrary {
  public:
    struct FontFile {
        std::string path;
        int index = 0;  // face within a collection (.ttc)
        bool operator<(const FontFile& o) const {
            return std::tie(path, index) < std::tie(o.path, o.index);
        }
    };

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face to draw `text` with at `size` pixels, outlined by `outline` pixels (0: none);
    // nullptr when no font can be opened (logged once per file).
    TTF_Font* FaceFor(const std::string& family, const std::string& text, int size, int outline);

    // The file fontconfig matches for a pattern such as "Noto Sans" or "Noto Sans CJK SC".
    static FontFile Match(const std::string& pattern);
    // True when the font provides a glyph for every character of the UTF-8 text.
    static bool Covers(TTF_Font* font, const std::string& text);
    // Decodes the UTF-8 character at text[i] and moves i past it; malformed bytes read as U+FFFD.
    static Uint32 NextCodepoint(const std::string& text, size_t& i);

  private:
    FontFile DefaultFile();
    FontFile CjkFile();
    FontFile FileFor(const std::string& family);
    TTF_Font* Open(const FontFile& file, int size, int outline);

    std::map<std::string, FontFile> matched_;
    std::map<std::tuple<FontFile, int, int>, TTF_Font*> open_;
    std::map<FontFile, bool> failed_;
};
