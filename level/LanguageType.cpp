/*
 * Ties the languages to their text names and picks one from a system locale. Both name lookups
 * share a single table indexed by the enumerator's value.
 */
#include "level/LanguageType.h"

#include <algorithm>
#include <cctype>

namespace {

const std::array<std::string, 7>& Names() {
    // The order must follow the enumerator values, since LanguageTypeName uses the value as an
    // index.
    static const std::array<std::string, 7> names = {
        "Simplified_Chinese", "English", "Traditional_Chinese", "Korean", "French",
        "Japanese",           "German",
    };
    return names;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsTraditionalChinese(const std::string& rest) {
    // The marks are lower case, so the text has to pass through Lower first.
    for (const char* mark : {"tw", "hk", "mo", "hant"})
        if (rest.find(mark) != std::string::npos) return true;
    return false;
}

}  // namespace

const std::string& LanguageTypeName(LanguageType type) {
    return Names()[static_cast<size_t>(type)];
}

std::optional<LanguageType> FindLanguageType(const std::string& name) {
    for (LanguageType type : kLanguageTypes)
        if (LanguageTypeName(type) == name) return type;
    return std::nullopt;
}

LanguageType LanguageOfLocale(const std::string& locale) {
    const std::string text = Lower(locale);
    // "zh_TW.UTF-8" becomes language "zh" and rest "_tw.utf-8", which is Traditional Chinese. A
    // bare "zh" has no separator, so the rest is empty and the result is Simplified Chinese.
    const std::string language = text.substr(0, text.find_first_of("_-.@"));
    const std::string rest = text.substr(language.size());
    if (language == "zh")
        return IsTraditionalChinese(rest) ? LanguageType::Traditional_Chinese
                                          : LanguageType::Simplified_Chinese;
    if (language == "ko") return LanguageType::Korean;
    if (language == "fr") return LanguageType::French;
    if (language == "ja") return LanguageType::Japanese;
    if (language == "de") return LanguageType::German;
    return LanguageType::English;
}
