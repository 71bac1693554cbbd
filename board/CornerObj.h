#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"

enum class CornerType { Interior = 0, Line = 1, OutSide = 2 };
enum class CornerDirectionType { Left = 0, Top = 1, Right = 2, Bot = 3 };
enum class CornerABType { A = 0, B = 1 };

// One piece of the frame around the board's cells, placed at a cell's centre moved toward its
// side. A piece is drawn as straight bands (and, at an outer corner, a rounded tip) that reach a
// little over the cells' edges. Once the board has been laid out, every band is snapped to whole
// screen pixels from the grid lines it lies on, so that all pieces along a line share the same
// pixels and the band keeps one thickness where pieces meet.
class CornerObj : public Behaviour {
  public:
    // Offset of a frame piece from the cell centre: half a cell.
    static constexpr float CornerSzie = 0.38f;
    // The band's pictures for kinds Interior and Line, by variant (A then B); the rounded tips
    // of kind OutSide, by side: top left (Left), top right (Top), bottom right (Right), bottom
    // left (Bot).
    static inline const std::vector<std::string> InteriorCorner = {"Img/board/frame_line",
                                                                   "Img/board/frame_line"};
    static inline const std::vector<std::string> LineCorner = {"Img/board/frame_line",
                                                               "Img/board/frame_line"};
    static inline const std::vector<std::string> OutSidelCorner = {
        "Img/board/corner_outside_tl", "Img/board/corner_outside_tr", "Img/board/corner_outside_br",
        "Img/board/corner_outside_bl"};

    CornerType type = CornerType::Line;
    CornerDirectionType direction = CornerDirectionType::Top;
    CornerABType ab = CornerABType::A;

    void InitCorner(int row, int col, CornerType kind, CornerDirectionType side,
                    CornerABType variant);
    void Start() override;

    // One end of a part along an axis: a grid line (in half cells from the cell centre), moved
    // along the axis by whole band widths and whole overlaps.
    struct Edge {
        int half = 0;
        int bands = 0;
        int overlaps = 0;
    };
    struct Part {
        GameObject* picture = nullptr;
        Edge left, right, bottom, top;
    };

  private:
    int row_ = 0;
    int col_ = 0;
    std::array<Part, 3> parts_{};
    int partCount_ = 0;

    void AddPart(const char* name, const std::string& path, const Part& part, bool band);
    void SnapToPixels();
};
