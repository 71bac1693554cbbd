#pragma once

#include <string>
#include <vector>

// The tutorial controller's state that the board's swap rule reads. Lessons themselves are not
// played yet: no lesson is ever open.
class Guide {
  public:
    // A lesson is running.
    static inline bool isOpenGuide = false;
    // 1: the current step controls the board.
    static inline int isguideCandyContr = 0;
    // Cell marks of the current step, [row][column]; "2" marks the two cells of the asked swap.
    static inline std::vector<std::vector<std::string>> GuideObj;
};
