/*
 * Looks up the styling of a text key in a fixed table and picks one of four variants by language
 * group and button face. Both Chinese languages share their variants, and languages outside the
 * two groups get nothing. The small builder functions decide which fields a variant sets; what
 * they leave as nullopt stays as the caller had it. Rows are tried from top to bottom and the
 * first match settles the answer.
 */
#include "level/TextAdjustment.h"

#include <vector>

namespace {

using Adjust = std::optional<TextAdjustment>;

// Leaves both spacings unset, so the caller's letter and line spacing stay.
Adjust Size(int size, float outline, float shiftY = 0) {
    return TextAdjustment{size, outline, std::nullopt, std::nullopt, {0, shiftY}};
}

// The third argument is the letter spacing here but the shift in Size: Spaced(45, 0.6f, -7.33f,
// -2) tightens the letters by 7.33 and shifts by -2.
Adjust Spaced(int size, float outline, float spacing, float shiftY = 0) {
    return TextAdjustment{size, outline, spacing, std::nullopt, {0, shiftY}};
}

// Long texts keep the caller's outline and only get a smaller size and tighter lines.
Adjust Lines(int size, float lineSpacing, std::optional<float> spacing = std::nullopt) {
    return TextAdjustment{size, std::nullopt, spacing, lineSpacing, {0, 0}};
}

// Rows are filled by position, so the four variants must keep this order: the "Down" face before
// the normal one, English before Chinese. A nullopt variant means the text is left alone on that
// face.
struct Row {
    const char* key;
    bool containing;  // matches every key that holds it
    Adjust englishDown, english, chineseDown, chinese;
};

// Order matters once two rows can match one key: a containing row placed above an exact row would
// hide it. An exact row does not cover longer keys, which is why "Setting_Connect" and
// "Setting_ConnectOut" both have a row.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"Game_Interface_Pause", false, Size(60, 0.6f, -3.5f), Size(60, 0.3f),
         Spaced(60, 0.2f, 8, -3.2f), Spaced(60, 0.083f, 8)},
        {"Common_Start", false, Size(60, 0.6f, -3.5f), Size(60, 0.3f), Spaced(60, 0.2f, 8, -3.2f),
         Spaced(60, 0.083f, 8)},
        {"Setting_Connect", false, Spaced(45, 0.6f, -7.33f, -2), Spaced(45, 0.3f, -7.33f),
         Spaced(45, 0.2f, 8, -2), Spaced(45, 0.083f, 8)},
        {"Setting_ConnectOut", false, Spaced(45, 0.6f, -7.33f, -2), Spaced(45, 0.3f, -7.33f),
         Spaced(45, 0.2f, 8, -2), Spaced(45, 0.083f, 8)},
        {"LOADINGTEXT", true, Lines(36, -8), Lines(36, -8), Lines(36, -4, 8), Lines(36, -4, 8)},
        {"Game_Interface_Moves", false, Size(25, 0.8f, -0.5f), std::nullopt,
         Spaced(25, 0.3f, 8, -0.5f), std::nullopt},
        {"Fail_InterFace_Restart", false, Size(56, 0.6f, -3), Size(56, 0.3f),
         Spaced(56, 0.2f, 8, -3), Spaced(56, 0.083f, 8)},
        {"Setting_Music", false, Size(44, 0.5f, -2), Size(44, 0.25f), Spaced(44, 0.16f, 8, -2),
         Spaced(44, 0.07f, 8)},
        {"Setting_Sound", false, Size(44, 0.5f, -2), Size(44, 0.25f), Spaced(44, 0.16f, 8, -2),
         Spaced(44, 0.07f, 8)},
        {"Setting_On", false, Size(40, 0.6f, -2), Size(40, 0.3f), Spaced(40, 0.2f, 8, -2),
         Spaced(40, 0.083f, 8)},
        {"Setting_Off", false, Size(40, 0.6f, -2), Size(40, 0.3f), Spaced(40, 0.2f, 8, -2),
         Spaced(40, 0.083f, 8)},
        {"Game_Interface_Reset", false, Size(52, 0.6f, -3), Size(52, 0.3f), Spaced(52, 0.2f, 8, -3),
         Spaced(52, 0.083f, 8)},
        {"Game_Interface_Quit", false, Size(52, 0.6f, -3), Size(52, 0.3f), Spaced(52, 0.2f, 8, -3),
         Spaced(52, 0.083f, 8)},
        {"Setting_Set", false, Size(64, 0.5f, -3), Size(64, 0.25f), Spaced(64, 0.16f, 8, -3),
         Spaced(64, 0.07f, 8)},
        {"SKILLBUYTITLE", false, Size(58, 0.5f, -3), Size(58, 0.25f), Spaced(58, 0.16f, 8, -3),
         Spaced(58, 0.07f, 8)},
        {"MessageTitle", false, Size(58, 0.5f, -3), Size(58, 0.25f), Spaced(58, 0.16f, 8, -3),
         Spaced(58, 0.07f, 8)},
        {"Level_Interface_Level", false, Size(60, 0.5f, -3), Size(60, 0.25f),
         Spaced(60, 0.16f, 8, -3), Spaced(60, 0.07f, 8)},
        {"Win_InterFace_Next", false, Size(56, 0.6f, -3), Size(56, 0.3f), Spaced(56, 0.2f, 8, -3),
         Spaced(56, 0.083f, 8)},
        {"Win_InterFace_Share", false, Size(56, 0.6f, -3), Size(56, 0.3f), Spaced(56, 0.2f, 8, -3),
         Spaced(56, 0.083f, 8)},
        {"CELEBRATION", false, Size(72, 0.5f, -3.5f), Size(72, 0.3f), Spaced(72, 0.16f, 8, -3.2f),
         Spaced(72, 0.083f, 8)},
        {"Level_Type_", true, Size(40, 0.5f, -2), Size(40, 0.25f), Spaced(40, 0.16f, 8, -2),
         Spaced(40, 0.07f, 8)},
        {"Win_InterFace_Score", false, Size(40, 0.5f, -2), Size(40, 0.25f),
         Spaced(40, 0.16f, 8, -2), Spaced(40, 0.07f, 8)},
        {"Win_InterFace_HighScore", false, Size(40, 0.5f, -2), Size(40, 0.25f),
         Spaced(40, 0.16f, 8, -2), Spaced(40, 0.07f, 8)},
        {"SKILLREMARK", true, Lines(34, -6), Lines(34, -6), Lines(34, -2, 8), Lines(34, -2, 8)},
        {"BUY_MOVE_TITLE", false, Size(58, 0.5f, -3), Size(58, 0.25f), Spaced(58, 0.16f, 8, -3),
         Spaced(58, 0.07f, 8)},
    };
    return rows;
}

// A containing row matches its text anywhere in the key, so "Level_Type_" covers "Level_Type_3" as
// well as a key with something in front of it.
bool Matches(const Row& row, const std::string& key) {
    return row.containing ? key.find(row.key) != std::string::npos : key == row.key;
}

}  // namespace

// For example, "Setting_On" in English with "Down" gives size 40, outline 0.6 and shift -2; in
// either Chinese language with another tag it gives size 40, outline 0.083, letter spacing 8 and
// no shift.
std::optional<TextAdjustment> TextAdjustment::For(LanguageType type, const std::string& key,
                                                  const std::string& FontIndex) {
    const bool english = type == LanguageType::English;
    const bool chinese =
        type == LanguageType::Simplified_Chinese || type == LanguageType::Traditional_Chinese;
    if (!english && !chinese) return std::nullopt;
    // The comparison is exact, so an empty tag or "down" selects the normal face.
    const bool down = FontIndex == "Down";
    for (const Row& row : Rows()) {
        if (!Matches(row, key)) continue;
        // A match ends the search even when its variant is nullopt: "Game_Interface_Moves" on the
        // normal face returns no adjustment and later rows are not tried.
        if (english) return down ? row.englishDown : row.english;
        return down ? row.chineseDown : row.chinese;
    }
    return std::nullopt;
}
