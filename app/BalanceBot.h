#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/GameInvariants.h"

class CandyObj;

// How the bot chooses among the legal swaps.
enum class BotPolicy {
    // Any legal swap, all equally likely: the weakest player who still makes moves.
    Random,
    // The swap that looks best on the board as it stands: target pieces it removes, the special
    // it makes, the blockers it hits; no look past the swap's own lines.
    Greedy,
};

// "random" or "greedy"; nullopt for another name.
std::optional<BotPolicy> BotPolicyNamed(const std::string& name);
const char* BotPolicyName(BotPolicy policy);

// A swap of cell (row, col) with its neighbour (row + dr, col + dc): dr, dc is (1, 0) or (0, 1).
struct BotSwap {
    int row = 0;
    int col = 0;
    int dr = 0;
    int dc = 0;
    bool operator==(const BotSwap&) const = default;
};

// How one game of a level ended.
struct GameOutcome {
    enum class End {
        Won,
        // The moves ran out, or level play declared the loss.
        Lost,
        // The board at rest offered no legal swap (or refused every one), and the game did not
        // rearrange it within a limit: the game cannot go on.
        NoMove,
        // The board did not come to rest within the limit after move `moves`.
        Unsettled,
        // The level did not load or its board was not built; `problem` says why.
        NotLoadable,
        // A checked game broke an invariant after move `moves`; `problem` says which. The game
        // stops there.
        Broken,
    };
    End end = End::Lost;
    // The level's move limit.
    int moveLimit = 0;
    // Moves left when the level was won.
    int movesLeft = 0;
    int score = 0;
    // Stars earned: those of level play on a win, 0 otherwise.
    int stars = 0;
    // Swaps the game accepted.
    int moves = 0;
    // Swaps the bot chose that the game refused; a fault of the bot's legality test when not 0.
    int refused = 0;
    // Frames of game time the game ran.
    long frames = 0;
    // How lively the board played: legal swaps summed over the moves, specials its lines made,
    // swaps that did work (removed or hit a target, or made a special).
    long legalSwaps = 0;
    int specialsMade = 0;
    int workingSwaps = 0;
    // How evenly the targets got on: the least done target's share over the most done one's,
    // in thousandths; 1000 for a won game or a single target.
    int targetEvenness = 1000;
    std::string problem;
};

// The bot that plays a level of the game's data headless, through the game's own input and
// frame loop, as `m3 sim` does. It lives in app/ beside the scenario runner because it plays the
// same way (SimBoard's swap, BoardRest's settle) and the board's own folder must not depend on a
// player of itself. It reads the legal swaps and the worth of each with the board's own line
// finder, never with rules of its own, and the game has the last word: a refused swap is
// counted and another is tried. The bot's own choices draw from a generator of its own, seeded
// with the game's seed, so the rules' random source sees exactly what a player's game sees.
class BalanceBot {
  public:
    BalanceBot(BotPolicy policy, uint64_t seed) : policy_(policy), state_(seed) {}

    // Checks the game's invariants (GameInvariants) at the start and after every settled move.
    void SetChecking(bool checking) { checking_ = checking; }

    // Plays level `level` of the data folder on seed `seed` from a fresh profile to its end.
    // Needs the headless backend and an open profile store; resets the game's statics first.
    GameOutcome Play(int level, uint64_t seed);
    // The start of such a game: statics reset, a fresh profile, the level's board built; true
    // when the board opened to a swap.
    static bool Start(int level, uint64_t seed);
    // The board opens to a swap with no lesson or hint panel in the way.
    static bool PastLesson();

    // The swaps the board at rest takes now, in the order of the board's scans.
    static void LegalSwaps(std::vector<BotSwap>& swaps);
    // What the greedy policy sees in the swap; higher is better, 0 when it removes nothing.
    static int Worth(const BotSwap& swap);
    // The swap does work: it removes or hits a target, or makes a special.
    static bool DoesWork(const BotSwap& swap);
    // The policy's pick among `swaps` (not empty).
    size_t Choose(const std::vector<BotSwap>& swaps);

    // The bot's reading of the rest of a move: the board settled and open to the next swap, or
    // the level decided, or no move left to make.
    static bool MoveResolved();

  private:
    // A whole number in [0, n): splitmix64, the same sequence on every machine.
    size_t Draw(size_t n);
    void PlayMoves(GameOutcome& outcome);
    // The legal swaps less those the game refused on this board, into swaps_.
    void OpenSwaps();
    // Fills swaps_ from the board, waiting as a player would for the game to rearrange a board
    // without one; false when none came within the limit and the level is not decided.
    bool AwaitSwaps();
    // A swap the game refused: the first time it is kept to be tried again (it may have landed
    // as the after-move phase started), the second it counts and is left out on this board.
    void CountRefusal(const BotSwap& swap, std::optional<BotSwap>& refusedOnce,
                      GameOutcome& outcome);
    void FinishWin(GameOutcome& outcome);
    // The board's liveliness figures as the moves left them, before the end sequence.
    static void TakeLiveliness(GameOutcome& outcome);
    // False, with the outcome marked Broken, when an invariant does not hold now.
    bool Holds(GameOutcome& outcome, bool board, bool countMoves, int movesLeft);

    BotPolicy policy_;
    uint64_t state_;
    bool checking_ = false;
    GameInvariants invariants_;
    std::vector<BotSwap> swaps_;
    // Swaps the game refused since the last move.
    std::vector<BotSwap> refused_;
    std::vector<size_t> best_;
};
