#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/BalanceBot.h"

// What the bot's games say about each level, for the designer: win rate, moves left, scores,
// stars, suggested star scores, and the levels to look at. Games may arrive in any order; the
// report reads them by level and seed, so the same games give the same report.
class BalanceReport {
  public:
    struct Summary {
        int level = 0;
        int games = 0;
        int wins = 0;
        int moveLimit = 0;
        double movesLeftMean = 0;
        int movesLeftP10 = 0, movesLeftP50 = 0, movesLeftP90 = 0;
        int scoreP10 = 0, scoreP50 = 0, scoreP90 = 0;
        int stars[4] = {0, 0, 0, 0};
        int suggest[3] = {0, 0, 0};
        double meanStars = 0;
        int noMove = 0;
        int unsettled = 0;
        int refused = 0;
        double movesPerGame = 0;
        // How lively the board plays: legal swaps on offer per move, specials made per game,
        // the share of moves that did work, and how evenly the targets of lost games got on
        // (1 when every target got as far as the furthest; nothing without a loss).
        double legalSwapsPerMove = 0;
        double specialsPerGame = 0;
        double workingShare = 0;
        double targetEvenness = 0;
        double winRate() const { return games ? static_cast<double>(wins) / games : 0; }
    };

    // The columns every reader of balance.csv may rely on, first and in this order.
    static const std::vector<std::string>& ContractColumns();

    void Add(int level, uint64_t seed, const GameOutcome& outcome);
    // The level is left out of the figures and listed among the flags.
    void NotLoadable(int level, const std::string& why);
    // A game whose worker stopped before it reported.
    void Lost(int level, uint64_t seed, const std::string& why);

    // One per level that has games, in level order.
    std::vector<Summary> Summaries() const;
    std::string Csv() const;
    std::string Table() const;
    // What a designer must look at, one line each; the policy decides whether "never won" is one.
    std::vector<std::string> Flags(BotPolicy policy) const;
    // The worker failures, one line each.
    const std::vector<std::string>& failures() const { return failures_; }

  private:
    static Summary Summarise(int level, const std::map<uint64_t, GameOutcome>& games);
    std::map<int, std::map<uint64_t, GameOutcome>> games_;
    std::map<int, std::string> notLoadable_;
    std::vector<std::string> failures_;
};
