#pragma once

#include <optional>
#include <string>
#include <vector>

// One step of a lesson as its script writes it.
struct GuideStep {
    // Non-empty: the step shows the Next button.
    std::string BtnText;
    // Language key of the explanation; empty: no text box.
    std::string sText;
    int sTextX = 0;
    int sTextY = 0;
    // The HUD item lifted above the mask ("TASK", "TASKCOUNT", "PANDASKILL", "WOLFUI"), or "END"
    // on the last step.
    std::string SpecialUI;
    // 1: the step controls the board.
    int isguideCandyContr = 0;
    // The cell marks as written, the top row of the board first, each a decimal number ("2" the
    // asked swap, "1" a lifted cell, "0" under the mask); empty when the step marks nothing.
    std::vector<std::vector<std::string>> guideCandy;
};

// The tutorial script of a level ("Data/guide/lv" + level number), read whole: the game, the
// data check and the fuzz target all read it here.
class GuideScript {
  public:
    int guideListCount = 0;
    // Steps 1 to guideListCount, in order.
    std::vector<GuideStep> steps;

    // The resource name of level N's script.
    static std::string FileOf(int level);
    // Throws DataError naming `source` and the step at fault: a missing key, a number field or a
    // mark that is not a decimal integer, a missing step.
    static GuideScript Read(const std::string& text, const std::string& source);
    // Why the step's marks do not fit a board of width x height (a marked step needs exactly
    // `height` rows of `width` marks); nullopt when they fit or there are none.
    static std::optional<std::string> MarksProblem(const GuideStep& step, int width, int height);
};
