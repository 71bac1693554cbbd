/*
 * Gives the end of a level its handles on the board. Make packs the static functions into a
 * LevelEndBoard, through which the caller settles the board, looks for specials, sets them off and
 * turns plain pieces into new ones. They keep no state of their own: each works on the grid as it
 * stands at the call, so a cell picked earlier is checked again before it is changed.
 */
#include "board/BoardLevelEnd.h"

#include "board/BoardGrid.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/DropController.h"
#include "board/RemoveControlle.h"
#include "level/CalcScore.h"
#include "profile/SoundController.h"

namespace {

bool IsSpecial(const CandyObj* piece) {
    return piece->candy.skillType != SkillType::NONE;
}

// Keeps a piece whose removal has begun from being destroyed or changed a second time.
bool IsLeaving(const CandyObj* piece) {
    switch (piece->candy.State) {
        case CandyState::REMOVE:
        case CandyState::REMOVING:
        case CandyState::REMOVEEND:
            return true;
        default:
            return false;
    }
}

// Each special of the end goes off as the first step of a move would.
void ResetCombo() {
    CalcScore::_iCombo = 1;
    SoundController::iSonudLv = 1;
    SoundController::iCombonTime = 1;
}

}  // namespace

LevelEndBoard BoardLevelEnd::Make() {
    LevelEndBoard board;
    board.Settle = Settle;
    board.haveSkill = haveSkill;
    board.SetOffSkill = SetOffSkill;
    board.SetOffAllSkills = SetOffAllSkills;
    board.GetSwitchSkillPos_White_List = GetSwitchSkillPos_White_List;
    board.GetGridNumber = GetGridNumber;
    board.ChangeToSkill = ChangeToSkill;
    return board;
}

void BoardLevelEnd::Settle() {
    // Falls and refill come before the match check, so that the check sees the pieces in their new
    // cells.
    if (DropController* drop = DropController::Controlle) drop->DropAndSpawn();
    if (RemoveControlle* controlle = RemoveControlle::Controlle) controlle->CheckRemove();
}

bool BoardLevelEnd::haveSkill() {
    return BoardGrid::AnyPiece(IsSpecial);
}

bool BoardLevelEnd::SetOffSkill(int row, int col) {
    CandyObj* piece = BoardGrid::Piece(row, col);
    if (!piece || !IsSpecial(piece) || IsLeaving(piece)) return false;
    ResetCombo();
    piece->Destroy();
    return true;
}

int BoardLevelEnd::SetOffAllSkills() {
    int order = 0;
    BoardGrid::ForEachPiece([&](CandyObj* piece) {
        if (!IsSpecial(piece) || IsLeaving(piece)) return;
        ResetCombo();
        // The count rises before it is stored, so three specials get 1, 2 and 3 and go off one
        // after another, the first after one step delay.
        piece->candy.RemoveIndex = static_cast<float>(++order);
        piece->Destroy();
    });
    return order;
}

LevelEndBoard::Cells BoardLevelEnd::GetSwitchSkillPos_White_List() {
    LevelEndBoard::Cells cells;
    for (int row = 0; row < BoardGrid::Height(); ++row) {
        for (int col = 0; col < BoardGrid::Width(); ++col) {
            const CandyObj* piece = BoardGrid::Piece(row, col);
            // A cell under a top item is left out, as are empty cells and existing specials.
            if (!piece || IsSpecial(piece) || BoardGrid::Top(row, col)) continue;
            // The table's type: a colour-changing candy's own colour number is a plain one.
            if (BoardTables::Number(
                    BoardTables::Value(BoardTables::GameObjRow(piece->candy.Key), "type")) > 6)
                continue;
            cells.emplace_back(row, col);
        }
    }
    return cells;
}

int BoardLevelEnd::GetGridNumber() {
    int cells = 0;
    for (int row = 0; row < BoardGrid::Height(); ++row)
        for (int col = 0; col < BoardGrid::Width(); ++col)
            if (BoardGrid::Cell(row, col)) ++cells;
    return cells;
}

void BoardLevelEnd::ChangeToSkill(int row, int col, SkillType kind) {
    CandyObj* piece = BoardGrid::Piece(row, col);
    // A special that fell into the cell meanwhile keeps its own kind.
    if (!piece || IsSpecial(piece) || IsLeaving(piece)) return;
    // The flags mean no hit on the surroundings, the score of a leftover move, and a report to the
    // targets.
    piece->ChangeToSkill(kind, false, true, true);
}
