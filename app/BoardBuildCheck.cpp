#include "app/BoardBuildCheck.h"

#include "app/Commands.h"
#include "board/BoardGrid.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/DropController.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "board/IceCreamObj.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"

namespace {

constexpr unsigned kSeeds = 3;
// The board is built within the scene's first frames; a second of game time is ample.
constexpr double kBuildLimit = 1.0;

// The game scene's own report of a level it cannot start.
std::optional<std::string> Failure(const LogCapture& log) {
    for (const std::string& line : log.lines)
        if (line.find(" cannot be ") != std::string::npos ||
            line.find(" could not be loaded") != std::string::npos)
            return line;
    return std::nullopt;
}

// An ice cream is collected when the last barrier over it goes; with none over it, never.
std::optional<std::string> UncoveredIceCream() {
    const GribSpawner* grib = GribSpawner::spawn;
    if (!grib) return std::nullopt;
    for (const auto& line : grib->IceArray) {
        for (const auto& ref : line) {
            const IceCreamObj* ice = ref.get();
            if (!ice) continue;
            bool covered = false;
            for (const Vector2& cell : ice->pos)
                covered |= BoardGrid::Barrier(static_cast<int>(cell.x), static_cast<int>(cell.y)) !=
                           nullptr;
            if (covered) continue;
            return "ice cream \"" + ice->iceCream.Key + "\" at row " +
                   std::to_string(static_cast<int>(ice->iceCream.Position.x)) + ", column " +
                   std::to_string(static_cast<int>(ice->iceCream.Position.y)) +
                   " has no barrier over it, so it can never be collected";
        }
    }
    return std::nullopt;
}

// A charging wheel takes its hits through its part 0; a part without one, or a part 0 missing one
// of its three other parts, would never fill or fire whole.
std::optional<std::string> IncompleteWheel() {
    static constexpr int kParts[4][2] = {{0, 0}, {0, 1}, {-1, 0}, {-1, 1}};
    for (int row = 0; row < BoardGrid::Height(); ++row) {
        for (int col = 0; col < BoardGrid::Width(); ++col) {
            CandyObj* piece = BoardGrid::Piece(row, col);
            if (!piece || BoardTables::Value(BoardTables::GameObjRow(piece->candy.Key),
                                             "specialtype") != "205")
                continue;
            const std::string where = "\"" + piece->candy.Key + "\" at row " + std::to_string(row) +
                                      ", column " + std::to_string(col);
            CandyObj* anchor = piece->QingPingAnchor();
            if (!anchor)
                return "part " + std::to_string(piece->index) + " of " + where +
                       " has no part 0 of its own key where it belongs (a piece of two by two "
                       "cells carries part 0 upper left, 1 upper right, 2 lower left, 3 lower "
                       "right)";
            if (piece->index != 0) continue;
            for (int part = 1; part < 4; ++part) {
                const CandyObj* other =
                    BoardGrid::Piece(row + kParts[part][0], col + kParts[part][1]);
                if (!other || other->candy.Key != piece->candy.Key || other->index != part)
                    return where + " lacks its part " + std::to_string(part);
            }
        }
    }
    return std::nullopt;
}

// The game guards a belt chain without an end or a track in a ring, but the level is not laid
// as its designer meant it.
std::optional<std::string> UnendedChain() {
    DropController* drop = DropController::Controlle;
    if (!drop) return std::nullopt;
    std::string fault = drop->ChainFault();
    if (fault.empty()) return std::nullopt;
    return fault;
}

std::optional<std::string> BuildOnSeed(const std::string& text, int level, unsigned seed) {
    LogCapture log;
    Engine::Reset();
    Input::Reset();
    Random::Seed(seed);
    GameLogic::sGivenLevelText = text;
    OpenLevel(level);
    const bool ready = Engine::AdvanceUntil(
        [&log] { return (GameLogic::action && GameLogic::action->GameReday) || Failure(log); },
        kBuildLimit);
    std::optional<std::string> failure = Failure(log);
    if (!failure && ready) failure = UncoveredIceCream();
    if (!failure && ready) failure = IncompleteWheel();
    if (!failure && ready) failure = UnendedChain();
    Engine::Reset();
    if (failure) return "seed " + std::to_string(seed) + ": " + *failure;
    if (!ready) return "seed " + std::to_string(seed) + ": the board was not ready in time";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> BoardBuildCheck::Problem(const std::string& text, int level) {
    HeadlessBackend::Install();
    // A profile of the check's own: the player's is never touched.
    KeyValueStore::Open(":memory:");
    std::optional<std::string> problem;
    try {
        for (unsigned seed = 1; seed <= kSeeds && !problem; ++seed)
            problem = BuildOnSeed(text, level, seed);
    } catch (const DataError&) {
        // A broken table is reported on its own, once.
    }
    KeyValueStore::Close();
    return problem;
}
