// Speed of whole moves on the board, headless at the game's own timings (60 frames per second of
// game time, routines and tweens as in play). PlayMoves plays random legal moves on a 9 x 9
// six-colour level through the game's input until its moves run out and counts the moves whose
// cascades have fully settled per second of wall time. CascadeFrame is the wall time of one frame
// while a move's cascade is running. BoardTick is one gravity tick and match pass on a settled
// board, with the heap allocations it makes. IdleFrame is a frame of the scene at rest, with its
// allocations. StalemateCheck is the check of a board at rest for a move, HintSearch the hint's
// searches that prefer specials.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "bench/AllocationCounter.h"
#include "board/BoardGrid.h"
#include "board/BoardRest.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/GameLogic.h"
#include "board/GameScene.h"
#include "board/GameStatics.h"
#include "board/GribSpawner.h"
#include "board/RemoveControlle.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "level/LevelPicture.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/Time.h"
#include "play/PassLevel.h"
#include "ui/SceneManager.h"

namespace {

constexpr int kSize = 9;
constexpr int kMoves = 30;

// A plain board of six colours, with a target it never meets, so a run ends with the moves.
LevelPicture PlainLevel() {
    LevelPicture level;
    std::string row = "@";
    for (int c = 1; c < kSize; ++c) row += " @";
    level.obj.assign(kSize, row);
    level.spawn = {"A", "B", "C", "D", "E", "F"};
    level.moves = kMoves;
    level.targets = {{"A", 100000}};
    return level;
}

std::string LevelText() {
    return PlainLevel().Json();
}

// The plain board with a track along its bottom row that turns up the right edge, and a belt
// loop over two rows: the tick serves the track on every pass.
std::string TransferLevelText() {
    LevelPicture level = PlainLevel();
    std::string empty = ".", track = "JR:1";
    for (int c = 1; c < kSize; ++c) {
        empty += " .";
        track += c + 1 < kSize ? " JR" : " JU";
    }
    level.transfer.assign(kSize, empty);
    level.transfer[kSize - 1] = track;
    level.transfer[kSize - 2] = empty.substr(0, empty.size() - 1) + "JU";
    level.transfer[2] = ". CUL:1 LHLR LHLR LHLR CUR . . .";
    level.transfer[3] = ". CDL:2 LHRL LHRL LHRL CDR . . .";
    return level.Json();
}

void StartLevel(unsigned seed, const std::string& text = LevelText()) {
    Engine::Reset();
    Input::Reset();
    GameStatics::Reset();
    DataManager::LocalStaticLoadData();
    SceneManager::InitSceneInfo();
    GameScene::Register();
    DataManager::iSelectNowLv = 10;
    Random::Seed(seed);
    GameLogic::sGivenLevelText = text;
    Scenes::LoadNow(GameScene::kName);
    Engine::AdvanceUntil(BoardRest::AcceptsSwap, 30);
}

struct Move {
    int row, col, dr, dc;
};

bool Swappable(CandyObj* a, CandyObj* b) {
    if (!a || !b) return false;
    CandySpawner& spawner = *CandySpawner::spawn;
    const bool bomb =
        a->candy.skillType == SkillType::C_SKILL || b->candy.skillType == SkillType::C_SKILL;
    const bool twoSpecials =
        a->candy.skillType != SkillType::NONE && b->candy.skillType != SkillType::NONE;
    return bomb || twoSpecials || spawner.CheckCanRemvoe(a, b) || spawner.CheckCanRemvoe(b, a);
}

// Colour types of the board, colour bombs apart: the player's quick look for lines.
using Types = std::array<std::array<int, kSize>, kSize>;

Types ReadTypes() {
    Types t{};
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            const CandyObj* piece = BoardGrid::Piece(r, c);
            t[r][c] = !piece                                         ? -1 - r * kSize - c
                      : piece->candy.skillType == SkillType::C_SKILL ? -1000 - r * kSize - c
                                                                     : piece->candy.CandyType;
        }
    }
    return t;
}

int Run(const Types& t, int r, int c, int dr, int dc) {
    int n = 0;
    for (int i = 1; r + i * dr >= 0 && r + i * dr < kSize && c + i * dc >= 0 &&
                    c + i * dc < kSize && t[r + i * dr][c + i * dc] == t[r][c];
         ++i)
        ++n;
    return n;
}

bool Lines(const Types& t, int r, int c) {
    return Run(t, r, c, 0, 1) + Run(t, r, c, 0, -1) >= 2 ||
           Run(t, r, c, 1, 0) + Run(t, r, c, -1, 0) >= 2;
}

// The swaps that look like moves: a line after the swap, a colour bomb or two specials.
void Candidates(std::vector<Move>& moves) {
    moves.clear();
    Types t = ReadTypes();
    auto looksLegal = [&](int r, int c, int dr, int dc) {
        const CandyObj* a = BoardGrid::Piece(r, c);
        const CandyObj* b = BoardGrid::Piece(r + dr, c + dc);
        if (!a || !b) return false;
        if (a->candy.skillType == SkillType::C_SKILL || b->candy.skillType == SkillType::C_SKILL ||
            (a->candy.skillType != SkillType::NONE && b->candy.skillType != SkillType::NONE))
            return true;
        std::swap(t[r][c], t[r + dr][c + dc]);
        const bool line = Lines(t, r, c) || Lines(t, r + dr, c + dc);
        std::swap(t[r][c], t[r + dr][c + dc]);
        return line;
    };
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            if (c + 1 < kSize && looksLegal(r, c, 0, 1)) moves.push_back({r, c, 0, 1});
            if (r + 1 < kSize && looksLegal(r, c, 1, 0)) moves.push_back({r, c, 1, 0});
        }
    }
}

// A random one of the swaps that the rules accept; false when the board has none. The quick
// look keeps the player's own search from weighing on the measure; the rules have the last word.
bool RandomMove(std::vector<Move>& moves, Move& chosen) {
    Candidates(moves);
    while (!moves.empty()) {
        const size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(moves.size())));
        chosen = moves[i];
        if (Swappable(BoardGrid::Piece(chosen.row, chosen.col),
                      BoardGrid::Piece(chosen.row + chosen.dr, chosen.col + chosen.dc)))
            return true;
        moves.erase(moves.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return false;
}

// Press on the cell, drag 60 pixels toward the neighbour over three frames, release.
void Swipe(const Move& m) {
    const Vector3 world = CandySpawner::spawn->CandyParent->TransformPoint(
        DataManager::GetPositionByRowCol(m.row, m.col));
    const Vector3 at = Camera::main().WorldToScreenPoint(world);
    Input::PointerDown(at.x, at.y);
    Engine::Step();
    for (int step = 1; step <= 3; ++step) {
        Input::PointerMove(at.x + 20.0f * step * m.dc, at.y + 20.0f * step * m.dr);
        Engine::Step();
    }
    Input::PointerUp(at.x + 60.0f * m.dc, at.y + 60.0f * m.dr);
    Engine::Step();
}

void PlayMoves(benchmark::State& state) {
    std::vector<Move> moves;
    moves.reserve(2 * kSize * kSize);
    unsigned seed = 1;
    int64_t resolved = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StartLevel(seed++);
        const long firstFrame = Time::frameCount;
        state.ResumeTiming();
        Move move;
        while (LevelManager::iNowMove > 0 && RandomMove(moves, move)) {
            const int before = LevelManager::iNowMove;
            Swipe(move);
            if (!Engine::AdvanceUntil(BoardRest::AcceptsSwap, 300)) {
                state.SkipWithError("the board did not settle after a move");
                return;
            }
            if (LevelManager::iNowMove < before) ++resolved;
        }
        frames += Time::frameCount - firstFrame;
    }
    state.counters["moves/s"] =
        benchmark::Counter(static_cast<double>(resolved), benchmark::Counter::kIsRate);
    state.counters["frames/move"] =
        benchmark::Counter(resolved ? static_cast<double>(frames) / resolved : 0.0);
}
BENCHMARK(PlayMoves)->Unit(benchmark::kMillisecond)->MinTime(3.0);
// The same work every run (ten games on seeds 1 to 10), for instruction counts under callgrind.
BENCHMARK(PlayMoves)->Unit(benchmark::kMillisecond)->Iterations(10);

void CascadeFrame(benchmark::State& state) {
    std::vector<Move> moves;
    unsigned seed = 100;
    StartLevel(seed);
    long allocations = 0;
    for (auto _ : state) {
        while (BoardRest::AcceptsSwap()) {
            Move move;
            if (LevelManager::iNowMove < 1 || !RandomMove(moves, move)) {
                StartLevel(++seed);
                continue;
            }
            Swipe(move);
        }
        const long before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        Engine::Step();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        allocations += AllocationCount() - before;
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(CascadeFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A frame of the game scene at rest, as the window runs sixty a second while the player thinks
// (the hint, the idle check and the HUD's own animations included), with its heap allocations.
void IdleFrame(benchmark::State& state) {
    StartLevel(400);
    Engine::Advance(1);
    const long before = AllocationCount();
    for (auto _ : state) Engine::Step();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

void TickBoard(benchmark::State& state, const std::string& text) {
    StartLevel(200, text);
    DropController& drop = *DropController::Controlle;
    RemoveControlle& match = *RemoveControlle::Controlle;
    drop.DropAndSpawn();
    match.CheckRemove();
    const long before = AllocationCount();
    for (auto _ : state) {
        drop.DropAndSpawn();
        match.CheckRemove();
    }
    state.counters["allocs/tick"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void BoardTick(benchmark::State& state) {
    TickBoard(state, LevelText());
}
BENCHMARK(BoardTick)->Unit(benchmark::kMicrosecond);

// The same on a board with a track and a belt.
void BoardTickWithTrack(benchmark::State& state) {
    TickBoard(state, TransferLevelText());
}
BENCHMARK(BoardTickWithTrack)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The settled board's check for a move, as the match pass runs it once per board at rest, with
// its heap allocations; and the idle timer's full hint search.
void StalemateCheck(benchmark::State& state) {
    StartLevel(300);
    RemoveControlle& match = *RemoveControlle::Controlle;
    const long before = AllocationCount();
    for (auto _ : state) {
        match.CheckCheckStalemateGoIEnumerator = 0;
        match.CheckStalemateGoIEnumerator(true);
    }
    state.counters["allocs/check"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(StalemateCheck)->Unit(benchmark::kMicrosecond);

void HintSearch(benchmark::State& state) {
    StartLevel(300);
    RemoveControlle& match = *RemoveControlle::Controlle;
    for (auto _ : state) {
        benchmark::DoNotOptimize(match.CheckStalemateTipCreateSkill_Precedence());
        benchmark::DoNotOptimize(match.CheckStalemateTipReleaseSkill_Precedence());
    }
}
BENCHMARK(HintSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
