#include "board/BoardRest.h"

#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/DropController.h"
#include "board/GameLogic.h"
#include "board/RemoveControlle.h"
#include "board/TopObj.h"
#include "level/DataManager.h"
#include "level/Guide.h"
#include "play/PassLevel.h"

namespace {

bool PieceMoves(const CandyObj* piece, bool isCheckShake) {
    // This has to precede the switch, since a full wheel waits in a state that would count as
    // moving below.
    if (piece->isUseQP) return false;
    switch (piece->candy.State) {
        case CandyState::MOVE:
        case CandyState::MOVING:
        case CandyState::REMOVE:
        case CandyState::REMOVING:
        case CandyState::WAIT:
        case CandyState::WAITREMOVE:
            return true;
        default:
            break;
    }
    if (piece->candyObjAnim && piece->candyObjAnim->IsHighShaking) return true;
    return piece->candy.isRemoveMove || (isCheckShake && piece->candy.isShake);
}

bool TopJumping() {
    const TopSpawner* tops = TopSpawner::spawn;
    if (!tops) return false;
    for (const auto& line : tops->TopObjArray)
        for (const auto& ref : line)
            if (ref && ref->isJump) return true;
    return false;
}

// Stricter than PieceMoves: a state other than NONE fails, REMOVEEND included, and so does a light
// shake.
bool PieceStill(const CandyObj* piece) {
    if (piece->candy.State != CandyState::NONE || piece->candy.isShake) return false;
    const CandyObjAnim* anim = piece->candyObjAnim;
    return !anim || (!anim->onShaking && !anim->IsFouronShaking);
}

// An empty cell that ordinary falling or the refill would fill.
bool FallDue(int row, int col) {
    DropController* drop = DropController::Controlle;
    // A hole has no ground cell, so its emptiness never counts as a fall due.
    return drop && BoardGrid::Cell(row, col) && !BoardGrid::Piece(row, col) &&
           drop->checkcanSupplement(row, col);
}

// Once the level is won the after-move phase waits for good (pieces may no longer act), so its
// flags stay up on a board at rest.
bool AfterMovePending() {
    const DropController* drop = DropController::Controlle;
    return drop && !PassLevel::isWinFlag &&
           (drop->iCheckUserMove > 0 || drop->isUserTransfer || drop->nowUserTransfer);
}

}  // namespace

bool BoardRest::IsAtRest(bool isCheckShake) {
    if (BoardGrid::AnyPiece([&](const CandyObj* piece) { return PieceMoves(piece, isCheckShake); }))
        return false;
    return !TopJumping();
}

bool BoardRest::IsIdle() {
    // A swap made before a due wolf has acted would skip its bout.
    const PassLevel* level = PassLevel::action;
    if (PassLevel::isWolfSkill || (level && level->WolfBoutDue())) return false;
    return !BoardGrid::AnyPiece([](const CandyObj* piece) { return piece->IsBusy(); });
}

bool BoardRest::PiecesMayAct() {
    const PassLevel* level = PassLevel::action;
    // Without a PassLevel the rest test is passed over, and the two static flags alone decide.
    return (!level || level->isCanUseSkill(true)) && !PassLevel::isWinFlag &&
           !PassLevel::isRestChange;
}

bool BoardRest::ShotsPending() {
    // A shot in flight counts even after the win, so this comes before the isWinFlag test; a
    // launcher that is merely full counts only while the level is open and has a target for it.
    if (BoardGrid::AnyPiece(
            [](const CandyObj* piece) { return piece->isFSQShooting || piece->isJNFSQShooting; }))
        return true;
    // A full launcher with nothing to aim at waits for candies and holds nothing up.
    if (PassLevel::isWinFlag || !PassLevel::action) return false;
    const PassLevel& level = *PassLevel::action;
    if (BoardGrid::AnyPiece([](const CandyObj* piece) { return piece->isFSQReady; }) &&
        !level.GetSwitchSkillPos_White_List2().empty())
        return true;
    return BoardGrid::AnyPiece([](const CandyObj* piece) { return piece->isJNFSQReady; }) &&
           !level.GetSwitchSkillPos_White_List3().empty();
}

bool BoardRest::WheelFiring() {
    return !PassLevel::isWinFlag &&
           BoardGrid::AnyPiece([](const CandyObj* piece) { return piece->isUseQP; });
}

bool BoardRest::IsBuilt() {
    return GameLogic::action && GameLogic::action->GameReday && CandySpawner::spawn &&
           GribSpawner::spawn && TopSpawner::spawn && !CandySpawner::spawn->CandyObjArray.empty();
}

bool BoardRest::IsSettled() {
    if (!MoveSettled()) return false;
    // The wolf acts on a settled board every few moves; until it has, the move is not over.
    const PassLevel* level = PassLevel::action;
    return !PassLevel::isWolfSkill && !(level && level->WolfBoutDue());
}

bool BoardRest::MoveSettled() {
    if (!IsBuilt() || !IsAtRest(true)) return false;
    // A board beyond repair stays closed for the rest of the attempt; nothing more happens on it.
    if (PassLevel::bShuffleLose) return true;
    const GameLogic& logic = *GameLogic::action;
    if (logic.mGameState != GameState::NONE || logic.isUserMove || logic.isChange) return false;
    const RemoveControlle* rules = RemoveControlle::Controlle;
    if (rules && (rules->isChange || rules->MatchPassDue())) return false;
    if (AfterMovePending() || PassLevel::isRestChange || DataManager::bSkillIng) return false;
    if (ShotsPending() || WheelFiring()) return false;
    // A lesson's step is settled once it is on screen, waiting for the player.
    if (Guide::isOpenGuide && !Guide::Waiting()) return false;
    for (int row = 0; row < BoardGrid::Height(); ++row) {
        for (int col = 0; col < BoardGrid::Width(); ++col) {
            const CandyObj* piece = BoardGrid::Piece(row, col);
            if (piece ? !PieceStill(piece) : FallDue(row, col)) return false;
        }
    }
    return true;
}

bool BoardRest::AcceptsSwap() {
    // The order matters: IsSettled being true guarantees that GameLogic::action exists. On a board
    // beyond repair IsSettled is true as well, so TakesPress alone decides there.
    return IsSettled() && GameLogic::action->TakesPress();
}
