#pragma once

#include <optional>
#include <string>

#include "level/LanguageType.h"
#include "platform/runtime/Vector.h"

// The typographic touch that a few texts get in English and in the Chinese languages, so that
// titles and button labels sit well on their art: a value that is not set keeps what the caller
// gave. The shift is in canvas pixels and is added to the text object's local position.
struct TextAdjustment {
    std::optional<int> fontSize;
    std::optional<float> outlineWidth;
    std::optional<float> characterSpacing;
    std::optional<float> lineSpacing;
    Vector2 shift{0, 0};

    // The adjustment of a text key in a language for the style tag FontIndex ("Down" for a text
    // on a lower button face); nullopt when the key has none there.
    static std::optional<TextAdjustment> For(LanguageType type, const std::string& key,
                                             const std::string& FontIndex);
};
