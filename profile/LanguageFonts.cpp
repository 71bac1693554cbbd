/*
 * Keeps the list in a function static, built on the first call.
 */
#include "profile/LanguageFonts.h"

const std::vector<std::string>& LanguageFonts() {
    static const std::vector<std::string> fonts = {
        "Noto Sans CJK SC", "", "Noto Sans CJK TC", "Noto Sans CJK KR", "", "Noto Sans CJK JP", "",
    };
    return fonts;
}
