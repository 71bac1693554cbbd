#pragma once

#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"

enum class CornerType { Interior = 0, Line = 1, OutSide = 2 };
enum class CornerDirectionType { Left = 0, Top = 1, Right = 2, Bot = 3 };
enum class CornerABType { A = 0, B = 1 };

// One piece of the frame around the board's cells, placed at a cell's centre moved toward its
// side and turned to face it.
class CornerObj : public Behaviour {
  public:
    // Offset of a frame piece from the cell centre: half a cell.
    static constexpr float CornerSzie = 0.38f;
    // Pictures of each kind, drawn for the top side and turned for the others; A then B.
    static inline const std::vector<std::string> InteriorCorner = {"Img/board/corner_interior",
                                                                   "Img/board/corner_interior"};
    static inline const std::vector<std::string> LineCorner = {"Img/board/frame_line",
                                                               "Img/board/frame_line"};
    static inline const std::vector<std::string> OutSidelCorner = {"Img/board/corner_outside",
                                                                   "Img/board/corner_outside"};

    CornerType type = CornerType::Line;
    CornerDirectionType direction = CornerDirectionType::Top;
    CornerABType ab = CornerABType::A;

    void InitCorner(int row, int col, CornerType kind, CornerDirectionType side,
                    CornerABType variant);
};
