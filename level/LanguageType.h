#pragma once

#include <array>
#include <optional>
#include <string>

// The languages of the game. Their names, spelled as the enumerators, are the columns of the text
// table "Language" and the values stored under "DB_language".
enum class LanguageType {
    Simplified_Chinese = 0,
    English = 1,
    Traditional_Chinese = 2,
    Korean = 3,
    French = 4,
    Japanese = 5,
    German = 6,
};

inline constexpr std::array<LanguageType, 7> kLanguageTypes = {
    LanguageType::Simplified_Chinese,
    LanguageType::English,
    LanguageType::Traditional_Chinese,
    LanguageType::Korean,
    LanguageType::French,
    LanguageType::Japanese,
    LanguageType::German,
};

const std::string& LanguageTypeName(LanguageType type);
// The language of a column name; nullopt for any other text.
std::optional<LanguageType> FindLanguageType(const std::string& name);
// The language of a POSIX locale such as "zh_TW.UTF-8" or "de_AT": Chinese of Taiwan, Hong Kong
// and Macau and the "Hant" script are Traditional Chinese, every other Chinese is Simplified;
// a language the game does not have is English.
LanguageType LanguageOfLocale(const std::string& locale);
