#pragma once

#include <string>

#include "board/CandyState.h"
#include "level/SkillType.h"
#include "platform/runtime/Vector.h"

// One of the six plain colours, 1 to 6.
inline bool IsPlainColour(int candyType) {
    return candyType >= 1 && candyType <= 6;
}

// The plain key of a colour: "A" for 1 ... "F" for 6; empty for anything else.
inline const char* ColourKeyOf(int candyType) {
    static const char* const kKeys[] = {"A", "B", "C", "D", "E", "F"};
    return IsPlainColour(candyType) ? kKeys[candyType - 1] : "";
}

// The record of one piece: what it is, where it belongs and the marks the rules leave on it.
// A fresh record is made for every piece by CandyObj::InitCandyObj; the values below are the
// ones it starts with.
struct Candy {
    std::string Key;
    // (row, column) of the cell the piece belongs to: x is the row, y the column.
    Vector2 Position;
    // Pieces match when their types are equal; 100 for a colour bomb.
    int CandyType = 0;
    CandyState State = CandyState::NONE;
    SkillType skillType = SkillType::NONE;
    SkillType nowSkillType = SkillType::NONE;
    bool isUseSkill = true;
    bool isCheck = false;
    bool isProtect = false;
    bool PlayMoveEndAnim = true;
    // Removal waits RemoveIndex x the piece's step delay before it takes effect.
    float RemoveIndex = 0;
    bool isShake = false;
    bool isRemoveMove = false;
    bool isSkillRemove = false;
    bool isSkillRemoveC = false;
    int imergeScore = 0;
    bool isPostMergeCandy = false;
    int iDropCount = 0;
    bool binclinedDrop = false;
    bool isChangeC = false;
    bool isSelectC = false;
    bool isChangToSkillByC = false;
    bool islaying = false;
};
