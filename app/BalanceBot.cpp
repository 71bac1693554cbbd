#include "app/BalanceBot.h"

#include <algorithm>

#include "app/Commands.h"
#include "app/SimBoard.h"
#include "board/BarrierObj.h"
#include "board/BoardGrid.h"
#include "board/BoardRest.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/CellObj.h"
#include "board/GameStatics.h"
#include "board/IceCreamObj.h"
#include "board/RemoveControlle.h"
#include "board/TopObj.h"
#include "level/DataManager.h"
#include "level/Guide.h"
#include "level/GuideUI.h"
#include "level/LevelManager.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/WallClock.h"
#include "play/Bubble.h"
#include "play/HintPanel.h"
#include "play/PassLevel.h"
#include "ui/UI.h"

namespace {

// Every game starts on the same calendar day, so the daily rules see the same profile.
constexpr int64_t kGameDay = 1767268800;  // 2026-01-01 12:00 UTC
// The level's start, a move's cascade and the end sequence get as long as `m3 sim` gives them.
constexpr double kStartLimit = 30;
constexpr double kSettleLimit = 300;
// A board without a move is rearranged some seconds after it comes to rest (the idle check at
// 5 s, the flight and deal); a board still without one after this long ends the game.
constexpr double kRearrangeLimit = 30;
// The end sequence is over when the board has rested this long with the score unchanged.
constexpr double kEndRest = 2;

// What the greedy policy counts, in points of its evaluation.
constexpr int kPieceRemoved = 1;
constexpr int kTargetRemoved = 10;
constexpr int kBlockerHit = 4;
constexpr int kTargetBlockerHit = 10;
constexpr int kSpecialFired = 8;

int SpecialWorth(SkillType kind) {
    switch (kind) {
        case SkillType::C_SKILL:
            return 30;
        case SkillType::T_SKILL:
        case SkillType::L_SKILL:
            return 20;
        case SkillType::H_SKILL:
        case SkillType::V_SKILL:
            return 12;
        default:
            return 0;
    }
}

bool IsTarget(const std::string& key) {
    for (const auto& target : LevelManager::ObjTarget)
        if (target.key == key) return true;
    return false;
}

bool IsBomb(const CandyObj* piece) {
    return piece->candy.skillType == SkillType::C_SKILL;
}

bool IsSpecial(const CandyObj* piece) {
    return piece->candy.skillType != SkillType::NONE;
}

OrientationType Toward(const BotSwap& swap) {
    return swap.dr ? OrientationType::Up : OrientationType::Right;
}

// The swap's pieces as the rules' own swap test takes them: a colour bomb with a colour or
// another special, two specials, or a piece that completes a line in its neighbour's cell.
bool SwapMatches(CandyObj* a, CandyObj* b) {
    if (IsBomb(a) != IsBomb(b)) return (IsBomb(a) ? b : a)->candy.CandyType <= 6;
    if (IsBomb(a) || (IsSpecial(a) && IsSpecial(b))) return true;
    const CandySpawner& spawner = *CandySpawner::spawn;
    return spawner.CheckCanRemvoe(a, b) || spawner.CheckCanRemvoe(b, a);
}

// The blockers around a removed cell that the removal hits: the ice on it, barriers and
// pieces that give way to a neighbour's removal beside it, and top items beside it.
int BlockersHit(int row, int col) {
    int worth = 0;
    if (const IceCreamObj* ice = BoardGrid::At(GribSpawner::spawn->IceArray, row, col))
        worth += IsTarget(ice->iceCream.Key) ? kTargetBlockerHit : kBlockerHit;
    if (const CellObj* cell = BoardGrid::Cell(row, col); cell && IsTarget(cell->Key))
        worth += kTargetBlockerHit;
    static constexpr int kSides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& side : kSides) {
        const int r = row + side[0], c = col + side[1];
        if (const BarrierObj* barrier = BoardGrid::Barrier(r, c))
            worth += IsTarget(barrier->barrier.Key) ? kTargetBlockerHit : kBlockerHit;
        if (const CandyObj* near = BoardGrid::Piece(r, c);
            near && BoardTables::Flag(BoardTables::GameObjRow(near->candy.Key), "removebyeffect"))
            worth += IsTarget(near->candy.Key) ? kTargetBlockerHit : kBlockerHit;
        if (BoardGrid::Top(r, c)) worth += kBlockerHit / 2;
    }
    return worth;
}

int RemovedWorth(const CandyObj* piece) {
    int worth = IsTarget(piece->candy.Key) ? kTargetRemoved : kPieceRemoved;
    if (IsSpecial(piece)) worth += kSpecialFired;
    return worth + BlockersHit(piece->Row(), piece->Col());
}

// The worth of the lines `piece` makes where it stands, read with the board's own line scans
// and its own choice of special.
int LinesWorth(CandyObj* piece, std::vector<CandyObj*>& row, std::vector<CandyObj*>& column) {
    const CandySpawner& spawner = *CandySpawner::spawn;
    const int r = piece->Row(), c = piece->Col(), type = piece->candy.CandyType;
    spawner.GetRow(piece, r, c, type, nullptr, row);
    spawner.GetCollumn(piece, r, c, type, nullptr, column);
    const bool inRow = row.size() >= 2, inColumn = column.size() >= 2;
    if (!inRow && !inColumn) return 0;
    int worth = RemovedWorth(piece);
    if (inRow)
        for (const CandyObj* member : row) worth += RemovedWorth(member);
    if (inColumn)
        for (const CandyObj* member : column) worth += RemovedWorth(member);
    return worth + SpecialWorth(RemoveControlle::Controlle->checkSearchSkill(piece));
}

// Two specials set off together, or a colour bomb with a piece: what the combination clears.
int CombinationWorth(const CandyObj* a, const CandyObj* b) {
    if (IsBomb(a) && IsBomb(b)) return 120;
    if (IsBomb(a) || IsBomb(b)) {
        const CandyObj* partner = IsBomb(a) ? b : a;
        const int colour = IsTarget(ColourKeyOf(partner->candy.CandyType)) ? 40 : 25;
        return colour + (IsSpecial(partner) ? 50 : 0);
    }
    return SpecialWorth(a->candy.skillType) + SpecialWorth(b->candy.skillType) + 20;
}

}  // namespace

std::optional<BotPolicy> BotPolicyNamed(const std::string& name) {
    if (name == "random") return BotPolicy::Random;
    if (name == "greedy") return BotPolicy::Greedy;
    return std::nullopt;
}

const char* BotPolicyName(BotPolicy policy) {
    return policy == BotPolicy::Random ? "random" : "greedy";
}

void BalanceBot::LegalSwaps(std::vector<BotSwap>& swaps) {
    swaps.clear();
    const RemoveControlle* finder = RemoveControlle::Controlle;
    if (!finder || !CandySpawner::spawn) return;
    const int width = BoardGrid::Width(), height = BoardGrid::Height();
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            for (const BotSwap swap : {BotSwap{r, c, 0, 1}, BotSwap{r, c, 1, 0}}) {
                CandyObj* a = BoardGrid::Piece(r, c);
                CandyObj* b = BoardGrid::Piece(r + swap.dr, c + swap.dc);
                if (!a || !b || a->candy.State != CandyState::NONE ||
                    b->candy.State != CandyState::NONE)
                    continue;
                if (finder->isLockMove(r, c) || finder->CheckOrientationMove(r, c, Toward(swap)))
                    continue;
                if (SwapMatches(a, b)) swaps.push_back(swap);
            }
        }
    }
}

int BalanceBot::Worth(const BotSwap& swap) {
    CandyObj* a = BoardGrid::Piece(swap.row, swap.col);
    CandyObj* b = BoardGrid::Piece(swap.row + swap.dr, swap.col + swap.dc);
    if (!a || !b) return 0;
    if (IsBomb(a) || IsBomb(b) || (IsSpecial(a) && IsSpecial(b))) return CombinationWorth(a, b);
    // The pieces change cells in the grid only, for the scans, and change back: nothing is
    // drawn, moved or marked.
    CandySpawner& spawner = *CandySpawner::spawn;
    static std::vector<CandyObj*> row, column;
    spawner.SwapCandyPosition(a, b);
    const int worth = LinesWorth(a, row, column) + LinesWorth(b, row, column);
    spawner.SwapCandyPosition(a, b);
    return worth;
}

bool BalanceBot::DoesWork(const BotSwap& swap) {
    return Worth(swap) >= kTargetRemoved;
}

size_t BalanceBot::Draw(size_t n) {
    state_ += 0x9e3779b97f4a7c15ULL;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<size_t>(z % n);
}

size_t BalanceBot::Choose(const std::vector<BotSwap>& swaps) {
    if (policy_ == BotPolicy::Random) return Draw(swaps.size());
    best_.clear();
    int bestWorth = -1;
    for (size_t i = 0; i < swaps.size(); ++i) {
        const int worth = Worth(swaps[i]);
        if (worth > bestWorth) {
            bestWorth = worth;
            best_.clear();
        }
        if (worth == bestWorth) best_.push_back(i);
    }
    return best_[Draw(best_.size())];
}

bool BalanceBot::MoveResolved() {
    // A won attempt is taken over by the end sequence, which FinishWin waits for.
    if (PassLevel::isWinFlag) return true;
    if (!BoardRest::IsSettled()) return false;
    return BoardRest::AcceptsSwap() || PassLevel::isLoseFlag || LevelManager::iNowMove <= 0 ||
           UI::GetUICount() > 0;
}

bool BalanceBot::Start(int level, uint64_t seed) {
    Engine::Reset();
    Input::Reset();
    // The games of a run read the same data: the tables are read by the first one only.
    if (DataManager::isLoad)
        GameStatics::Reset();
    else
        GameStatics::ResetKeepingTables();
    KeyValueStore::DeleteAll();
    WallClock::SetFixed(kGameDay);
    DataManager::iSelectNowLv = level;
    PrepareProfile();
    Random::Seed(seed);
    OpenLevel(level);
    return Engine::AdvanceUntil(PastLesson, kStartLimit);
}

bool BalanceBot::PastLesson() {
    // The bot plays as a player who knows the lessons: it closes the hint panel and skips the
    // lesson, each once it is on screen.
    if (HintPanel* hint = HintPanel::panel) {
        if (!hint->exiting()) hint->OnS_CloseButton();
        return false;
    }
    if (Guide::isOpenGuide) {
        if (Guide::Waiting() && GuideUI::action) GuideUI::action->SkipGuid();
        return false;
    }
    return BoardRest::AcceptsSwap();
}

GameOutcome BalanceBot::Play(int level, uint64_t seed) {
    GameOutcome outcome;
    const bool open = Start(level, seed);
    outcome.moveLimit = LevelManager::ilevelMove;
    if (!BoardRest::IsBuilt()) {
        outcome.end = GameOutcome::End::NotLoadable;
    } else if (!open) {
        outcome.end = GameOutcome::End::Unsettled;
    } else {
        invariants_.Begin();
        if (Holds(outcome, true, true, LevelManager::iNowMove)) PlayMoves(outcome);
    }
    outcome.frames = Time::frameCount;
    Engine::Reset();
    return outcome;
}

void BalanceBot::OpenSwaps() {
    LegalSwaps(swaps_);
    std::erase_if(swaps_, [this](const BotSwap& swap) {
        return std::find(refused_.begin(), refused_.end(), swap) != refused_.end();
    });
}

bool BalanceBot::AwaitSwaps() {
    OpenSwaps();
    if (!swaps_.empty()) return true;
    // A player left without a move waits: the game's idle check finds the board stuck and
    // rearranges it, or declares it beyond repair.
    Engine::AdvanceUntil(
        [this] {
            if (PassLevel::isWinFlag || PassLevel::isLoseFlag || PassLevel::bShuffleLose ||
                LevelManager::iNowMove <= 0)
                return true;
            if (!BoardRest::AcceptsSwap()) return false;
            OpenSwaps();
            return !swaps_.empty();
        },
        kRearrangeLimit);
    return !swaps_.empty() || PassLevel::isWinFlag || PassLevel::isLoseFlag ||
           LevelManager::iNowMove <= 0;
}

void BalanceBot::PlayMoves(GameOutcome& outcome) {
    using End = GameOutcome::End;
    std::optional<int> movesAtWin;
    auto resolved = [&movesAtWin] {
        if (PassLevel::isWinFlag && !movesAtWin) movesAtWin = LevelManager::iNowMove;
        return MoveResolved();
    };
    refused_.clear();
    // A swap may land while the board's after-move phase is starting and be refused for that;
    // it is tried once more before it counts as refused.
    std::optional<BotSwap> refusedOnce;
    while (true) {
        if (PassLevel::isWinFlag) {
            outcome.movesLeft = movesAtWin.value_or(LevelManager::iNowMove);
            outcome.specialsMade = RemoveControlle::Controlle->specialsMade;
            FinishWin(outcome);
            return;
        }
        // A board the rearrangement could not repair ends the attempt on the Lose panel.
        if (PassLevel::bShuffleLose) {
            outcome.end = End::NoMove;
            break;
        }
        if (PassLevel::isLoseFlag || LevelManager::iNowMove <= 0) break;
        if (!AwaitSwaps()) {
            outcome.end = End::NoMove;
            break;
        }
        // The wait may have ended with the level decided.
        if (swaps_.empty()) continue;
        // A swap refused once is tried again while the board still offers it.
        const bool retry =
            refusedOnce && std::find(swaps_.begin(), swaps_.end(), *refusedOnce) != swaps_.end();
        const BotSwap swap = retry ? *refusedOnce : swaps_[Choose(swaps_)];
        const int before = LevelManager::iNowMove;
        const long legal = static_cast<long>(swaps_.size());
        const bool works = DoesWork(swap);
        SimBoard::Swap(swap.row, swap.col, swap.dr, swap.dc);
        if (!Engine::AdvanceUntil(resolved, kSettleLimit)) {
            TakeLiveliness(outcome);
            outcome.end = End::Unsettled;
            outcome.moves += LevelManager::iNowMove < before ? 1 : 0;
            outcome.score = LevelManager::LevelScore;
            return;
        }
        if (LevelManager::iNowMove < before) {
            ++outcome.moves;
            outcome.legalSwaps += legal;
            outcome.workingSwaps += works ? 1 : 0;
            refused_.clear();
            refusedOnce.reset();
            // A won game's board is busy with the end sequence: its moves are counted as the
            // win found them and the board is checked once the sequence is over.
            const bool won = PassLevel::isWinFlag;
            if (!Holds(
                    outcome, !won, true,
                    won ? movesAtWin.value_or(LevelManager::iNowMove) : LevelManager::iNowMove)) {
                TakeLiveliness(outcome);
                outcome.score = LevelManager::LevelScore;
                return;
            }
        } else if (!PassLevel::isWinFlag) {
            // A win that lands during a swipe opens its banner and refuses the swipe for that, not
            // for being illegal: the loop hands the game to the end sequence instead.
            CountRefusal(swap, refusedOnce, outcome);
        }
    }
    TakeLiveliness(outcome);
    outcome.score = LevelManager::LevelScore;
}

void BalanceBot::TakeLiveliness(GameOutcome& outcome) {
    if (RemoveControlle::Controlle) outcome.specialsMade = RemoveControlle::Controlle->specialsMade;
    if (!PassLevel::action) return;
    double least = 1, most = 0;
    for (const Ref<Bubble>& counter : PassLevel::action->AllTargetBubbles) {
        if (!counter) continue;
        for (const auto& target : LevelManager::ObjTarget) {
            if (target.key != counter->key || target.value <= 0) continue;
            const double done =
                std::clamp(1.0 - static_cast<double>(counter->value) / target.value, 0.0, 1.0);
            least = std::min(least, done);
            most = std::max(most, done);
            break;
        }
    }
    outcome.targetEvenness = most > 0 ? static_cast<int>(1000 * least / most + 0.5) : 1000;
}

void BalanceBot::CountRefusal(const BotSwap& swap, std::optional<BotSwap>& refusedOnce,
                              GameOutcome& outcome) {
    if (refusedOnce != swap) {
        refusedOnce = swap;
        return;
    }
    refusedOnce.reset();
    ++outcome.refused;
    refused_.push_back(swap);
}

void BalanceBot::FinishWin(GameOutcome& outcome) {
    // The remaining moves become specials that go off; the score and stars are final when the
    // result screen shows, or once the board has rested a while with the score unchanged.
    double restSince = -1;
    int score = LevelManager::LevelScore;
    const bool done = Engine::AdvanceUntil(
        [&] {
            if (SimBoard::WinEndShown()) return true;
            if (!BoardRest::IsSettled() || LevelManager::LevelScore != score) {
                score = LevelManager::LevelScore;
                restSince = -1;
                return false;
            }
            if (restSince < 0) restSince = Time::time;
            return Time::time - restSince + 1e-6 >= kEndRest;
        },
        kSettleLimit);
    outcome.end = done ? GameOutcome::End::Won : GameOutcome::End::Unsettled;
    outcome.score = LevelManager::LevelScore;
    outcome.stars = LevelManager::iStarResult;
    // The end sequence spends the moves left, so only their range is checked.
    if (done) Holds(outcome, true, false, LevelManager::iNowMove);
}

bool BalanceBot::Holds(GameOutcome& outcome, bool board, bool countMoves, int movesLeft) {
    if (!checking_) return true;
    std::optional<std::string> broken;
    if (board) broken = GameInvariants::Board(PassLevel::isWinFlag);
    if (!broken) broken = invariants_.Counters(movesLeft, outcome.moves, countMoves);
    if (!broken) return true;
    outcome.end = GameOutcome::End::Broken;
    outcome.problem = *broken;
    return false;
}
