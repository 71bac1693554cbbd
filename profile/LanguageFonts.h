#pragma once

#include <string>
#include <vector>

// The font asset of each LanguageType, indexed by it: Noto Sans CJK in the Simplified Chinese,
// Traditional Chinese, Korean and Japanese faces, so that shared characters take the forms their
// readers expect, and the default face for the Latin languages (Noto Sans, or the face M3_FONT
// names). Fonts are found through fontconfig when a text is drawn.
const std::vector<std::string>& LanguageFonts();
