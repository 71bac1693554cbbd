/*
 * Picks and opens the font face for a text. FaceFor tries the text's own family, then the default
 * face, and takes the first that covers the text; the CJK face is the last resort and is returned
 * without a coverage check. Names are resolved to files once, and opened faces stay cached until
 * the library is destroyed, so callers must not close them.
 */
#include "platform/canvas/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/runtime/Log.h"

namespace {

const char* kDefaultPattern = "Noto Sans";
const char* kCjkPattern = "Noto Sans CJK SC:lang=zh-cn";

bool IsFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FontLibrary::FontLibrary() {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Write(std::string("fonts: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // The faces have to be closed while SDL_ttf is still initialised.
    for (auto& [key, font] : open_) TTF_CloseFont(font);
}

FontLibrary::FontFile FontLibrary::Match(const std::string& pattern) {
    FontFile found;
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!query) return found;
    // Fontconfig expects both substitutions, configured rules and then defaults, before
    // FcFontMatch; without them the match can be wrong.
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, query, &result)) {
        FcChar8* file = nullptr;
        // The string belongs to the match, so it is copied before the pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            found.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
    return found;
}

Uint32 FontLibrary::NextCodepoint(const std::string& text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    // A stray or cut-off character consumes one byte only, so decoding resumes at the next byte
    // and callers' loops still move on.
    if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For E4 B8 AD, extra is 2 and the mask 0x0F: 4,
    // then 0x138, then 0x4E2D.
    Uint32 cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool FontLibrary::Covers(TTF_Font* font, const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        Uint32 cp = NextCodepoint(text, i);
        // Line breaks and tabs need no glyph.
        if (cp == '\n' || cp == '\r' || cp == '\t') continue;
        if (!TTF_GlyphIsProvided32(font, cp)) return false;
    }
    return true;
}

FontLibrary::FontFile FontLibrary::FileFor(const std::string& family) {
    auto it = matched_.find(family);
    if (it != matched_.end()) return it->second;
    FontFile file = IsFile(family) ? FontFile{family, 0} : Match(family);
    // An empty result is stored too, so an unmatched name is not searched again.
    matched_[family] = file;
    return file;
}

FontLibrary::FontFile FontLibrary::DefaultFile() {
    const char* chosen = std::getenv("M3_FONT");
    return FileFor(chosen && *chosen ? chosen : kDefaultPattern);
}

FontLibrary::FontFile FontLibrary::CjkFile() {
    return FileFor(kCjkPattern);
}

TTF_Font* FontLibrary::Open(const FontFile& file, int size, int outline) {
    auto key = std::make_tuple(file, size, outline);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    // Failure is kept per file, so one failed size rules out sizes not yet open.
    if (failed_.count(file)) return nullptr;
    TTF_Font* font =
        file.path.empty() ? nullptr : TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    if (!font) {
        Log::Write("font cannot be opened: " + (file.path.empty() ? "(none found)" : file.path) +
                   ": " + TTF_GetError());
        failed_[file] = true;
        return nullptr;
    }
    TTF_SetFontOutline(font, outline);
    open_[key] = font;
    return font;
}

TTF_Font* FontLibrary::FaceFor(const std::string& family, const std::string& text, int size,
                               int outline) {
    if (!family.empty()) {
        TTF_Font* own = Open(FileFor(family), size, outline);
        if (own && Covers(own, text)) return own;
    }
    TTF_Font* face = Open(DefaultFile(), size, outline);
    if (face && Covers(face, text)) return face;
    TTF_Font* cjk = Open(CjkFile(), size, outline);
    return cjk ? cjk : face;
}
