/*
 * Gives level play its view of the board and its means to act on it, as hooks set by Connect. The
 * counting helpers walk the grid afresh on each call and keep no state, so their answers hold only
 * until the board changes. ThrowPieces rewrites pieces itself, and it changes key and type
 * together because RemoveControlle reads both when it looks for matches.
 */
#include "board/PassLevelBoard.h"

#include <algorithm>
#include <iterator>

#include "board/BarrierObj.h"
#include "board/BoardGrid.h"
#include "board/BoardLevelEnd.h"
#include "board/BoardRest.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/DropController.h"
#include "board/RemoveControlle.h"
#include "level/DataManager.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Tween.h"
#include "play/PassLevel.h"

namespace {

constexpr float kThrowPunch = 0.3f;
constexpr float kThrowPunchTime = 0.4f;

bool IsShooter(const std::string& key) {
    static const char* const kShooters[] = {"FSQ", "GDFSQ", "FM", "JNFSQ1", "JNFSQ2", "JNFSQ3"};
    return std::find(std::begin(kShooters), std::end(kShooters), key) != std::end(kShooters);
}

// Lists, row by row, the cells whose piece has no special, is not marked issuoding and has a table
// type of at most 6. Key "B" counts only when the caller passes withB.
std::vector<std::pair<int, int>> PlainCandies(bool withB) {
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < BoardGrid::Height(); ++row) {
        for (int col = 0; col < BoardGrid::Width(); ++col) {
            const CandyObj* piece = BoardGrid::Piece(row, col);
            if (!piece || piece->candy.skillType != SkillType::NONE) continue;
            if (piece->issuoding || (!withB && piece->candy.Key == "B")) continue;
            const auto& data = BoardTables::GameObjRow(piece->candy.Key);
            if (BoardTables::Number(BoardTables::Value(data, "type")) > 6) continue;
            cells.emplace_back(row, col);
        }
    }
    return cells;
}

}  // namespace

int PassLevelBoard::FloorLeft() {
    int left = 0;
    for (int row = 0; row < BoardGrid::Height(); ++row) {
        for (int col = 0; col < BoardGrid::Width(); ++col) {
            const CandyObj* piece = BoardGrid::Piece(row, col);
            if (!BoardGrid::Cell(row, col) || (piece && IsShooter(piece->candy.Key))) continue;
            // Jam takes off only a floor cell that was counted: jam under a launcher or off the
            // board would drive the count below what is left to clear.
            const BarrierObj* barrier = BoardGrid::Barrier(row, col);
            // A cell without a piece still counts. Of three floor cells, one with an "FM" piece,
            // one under "PDB" and one empty, only the last is counted, so the result is 1.
            if (!barrier || barrier->barrier.Key != "PDB") ++left;
        }
    }
    return left;
}

int PassLevelBoard::ThrowPieces(const std::string& key, int count) {
    // Only a plain colour candy can be thrown into a candy's place.
    if (!DataManager::dDataGameObj.count(key)) return 0;
    const int type = BoardTables::Number(BoardTables::Value(BoardTables::GameObjRow(key), "type"));
    // A key whose type leads back to a different key is not a plain colour, and nothing is thrown.
    if (key != ColourKeyOf(type)) return 0;
    std::vector<CandyObj*> free;
    BoardGrid::ForEachPiece([&](CandyObj* piece) {
        const int row = piece->Row(), col = piece->Col();
        const std::string& now = piece->candy.Key;
        if (BoardGrid::Cell(row, col) && !BoardGrid::Top(row, col) && now != key &&
            piece->candy.skillType == SkillType::NONE && now == ColourKeyOf(piece->candy.CandyType))
            free.push_back(piece);
    });
    int thrown = 0;
    // The loop ends at count or when no candidate is left: with count 5 and 3 free candies it
    // returns 3, and with count 0 or less it returns 0.
    for (; thrown < count && !free.empty(); ++thrown) {
        const auto at = free.begin() + Random::Range(0, static_cast<int>(free.size()));
        // The pointer is taken before the erase, which makes `at` invalid. Erasing keeps one candy
        // from being drawn twice.
        CandyObj* piece = *at;
        free.erase(at);
        piece->candy.Key = key;
        piece->candy.CandyType = type;
        piece->SetLook();
        Tweens::PunchScale(piece->render, {kThrowPunch, kThrowPunch, 0}, kThrowPunchTime, 4);
    }
    return thrown;
}

void PassLevelBoard::Connect(PassLevel& play) {
    play.boardAtRest = BoardRest::IsAtRest;
    play.endBoard = BoardLevelEnd::Make();
    play.shuffleBoard = CandySpawner::ShuffleHooks();
    play.boardHasSkill = [] {
        return BoardGrid::AnyPiece(
            [](const CandyObj* piece) { return piece->candy.skillType != SkillType::NONE; });
    };
    play.boardFsqShooting = BoardRest::ShotsPending;
    play.boardPlainCandies = PlainCandies;
    play.boardFloorLeft = FloorLeft;
    play.boardThrowPieces = ThrowPieces;
    play.boardMoveSettled = BoardRest::MoveSettled;
    play.boardSettle = [] {
        // The drop comes before the match check, the same order as in the lesson's SettleTick.
        if (DropController* drop = DropController::Controlle) drop->DropAndSpawn();
        if (RemoveControlle* controlle = RemoveControlle::Controlle) controlle->CheckRemove();
    };
    play.boardAfterMove = [] {
        return DropController::Controlle && DropController::Controlle->nowUserTransfer;
    };
    play.boardWheelFiring = BoardRest::WheelFiring;
    play.boardPlayMachineAdd = [](GameObject* obj) {
        if (CandyObj* piece = obj->GetComponent<CandyObj>()) piece->PlayMachineAdd();
    };
    play.boardCheckAddDangao = [] {
        if (RemoveControlle* controlle = RemoveControlle::Controlle)
            controlle->StartCoroutine(controlle->checkAddDangao(),
                                      "RemoveControlle.checkAddDangao");
    };
}
