/*
 * Collects the outcomes of bot games and turns them into per-level figures, printed as a CSV file,
 * a text table and a list of warnings. Add files each outcome under its level and seed; Csv, Table
 * and Flags each ask Summaries, which runs Summarise over the stored games of one level at a time.
 * Nothing is cached, so every output reflects the games added up to that call. Levels that did not
 * load and games lost with their worker are kept in separate containers and add nothing to the
 * figures.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The nearest-rank percentile of sorted values: the smallest value with at least p% of the
// values at or below it.
int Percentile(const std::vector<int>& sorted, int p) {
    // With no values the result is 0, the same as a real 0, so callers that must tell them apart
    // check the win count.
    if (sorted.empty()) return 0;
    // Ten values at p = 75 give 7.5, rounded up to rank 8, which is index 7.
    const size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * sorted.size()));
    // Rank 0, from p = 0, is raised to 1, as the unsigned subtraction would otherwise wrap. p must
    // not exceed 100, or the index runs past the end.
    return sorted[std::max<size_t>(rank, 1) - 1];
}

// Star scores are suggested in whole hundreds below the scores they come from: a star needs a
// score strictly above its threshold, so those scores still earn it.
int Hundreds(int score) {
    // Subtracting 1 first keeps the result strictly below the score: 1250 gives 1200, but 1200
    // gives 1100. Scores from 1 to 100 give 0.
    return score > 0 ? (score - 1) / 100 * 100 : 0;
}

std::string Fixed(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// Won every time with at least this share of the moves left in nine games of ten.
constexpr double kEasyShareLeft = 1.0 / 3;

}  // namespace

const std::vector<std::string>& BalanceReport::ContractColumns() {
    // Csv writes its values by position, so a change of order here needs the same change in its
    // field list.
    static const std::vector<std::string> columns = {
        "level",          "games",          "wins",           "win_rate",  "moves_left_mean",
        "moves_left_p10", "moves_left_p50", "moves_left_p90", "score_p10", "score_p50",
        "score_p90",      "stars0",         "stars1",         "stars2",    "stars3",
        "suggest1",       "suggest2",       "suggest3"};
    return columns;
}

void BalanceReport::Add(int level, uint64_t seed, const GameOutcome& outcome) {
    // Returning here leaves no entry in games_, so this outcome does not count as a lost game.
    if (outcome.end == GameOutcome::End::NotLoadable) {
        NotLoadable(level, outcome.problem.empty() ? "the board was not built" : outcome.problem);
        return;
    }
    // A second outcome for the same level and seed replaces the first, so a repeated game counts
    // once.
    games_[level][seed] = outcome;
}

void BalanceReport::NotLoadable(int level, const std::string& why) {
    // emplace keeps the first reason given for a level and ignores later ones, so each level is
    // flagged once.
    notLoadable_.emplace(level, why);
}

void BalanceReport::Lost(int level, uint64_t seed, const std::string& why) {
    // Kept in order of arrival, with repeats.
    failures_.push_back("level " + std::to_string(level) + " seed " + std::to_string(seed) + ": " +
                        why);
}

BalanceReport::Summary BalanceReport::Summarise(int level,
                                                const std::map<uint64_t, GameOutcome>& games) {
    using End = GameOutcome::End;
    Summary s;
    s.level = level;
    std::vector<int> movesLeft, scores, winScores;
    long moves = 0, stars = 0, legal = 0, specials = 0, working = 0, evenness = 0;
    int losses = 0;
    for (const auto& [seed, game] : games) {
        ++s.games;
        legal += game.legalSwaps;
        specials += game.specialsMade;
        working += game.workingSwaps;
        // Every end other than a win counts as a loss here, unsettled and broken games included.
        if (game.end != End::Won) {
            ++losses;
            evenness += game.targetEvenness;
        }
        // The last seed's value stands for the level, which takes the limit to be the same in all
        // its games.
        s.moveLimit = game.moveLimit;
        moves += game.moves;
        s.refused += game.refused;
        scores.push_back(game.score);
        if (game.end == End::Won) {
            ++s.wins;
            movesLeft.push_back(game.movesLeft);
            winScores.push_back(game.score);
        }
        if (game.end == End::NoMove) ++s.noMove;
        if (game.end == End::Unsettled) ++s.unsettled;
        // The clamp keeps the index inside stars[4]. Games not won go under 0 stars whatever they
        // report, so the four counts add up to the games.
        const int star = game.end == End::Won ? std::clamp(game.stars, 0, 3) : 0;
        ++s.stars[star];
        stars += star;
    }
    // Percentile needs sorted input, and the first suggestion takes front() as the lowest score.
    std::sort(movesLeft.begin(), movesLeft.end());
    std::sort(scores.begin(), scores.end());
    std::sort(winScores.begin(), winScores.end());
    if (!movesLeft.empty()) {
        long sum = 0;
        for (int left : movesLeft) sum += left;
        s.movesLeftMean = static_cast<double>(sum) / movesLeft.size();
    }
    s.movesLeftP10 = Percentile(movesLeft, 10);
    s.movesLeftP50 = Percentile(movesLeft, 50);
    s.movesLeftP90 = Percentile(movesLeft, 90);
    s.scoreP10 = Percentile(scores, 10);
    s.scoreP50 = Percentile(scores, 50);
    s.scoreP90 = Percentile(scores, 90);
    // One star for any win, two for the median win, three for the best quarter of wins; from
    // every game's score while there is no win to go by.
    const std::vector<int>& basis = winScores.empty() ? scores : winScores;
    // Wins at 1200, 1500, 1850 and 2400 suggest 1100 from the lowest, 1400 from rank 2 and 1800
    // from rank 3. The suggestions never decrease, but with few or close scores they can be equal.
    s.suggest[0] = Hundreds(basis.empty() ? 0 : basis.front());
    s.suggest[1] = Hundreds(Percentile(basis, 50));
    s.suggest[2] = Hundreds(Percentile(basis, 75));
    s.meanStars = s.games ? static_cast<double>(stars) / s.games : 0;
    s.movesPerGame = s.games ? static_cast<double>(moves) / s.games : 0;
    // Totals are divided by total moves, so long games weigh more than they would in a mean of
    // per-game ratios.
    s.legalSwapsPerMove = moves ? static_cast<double>(legal) / moves : 0;
    s.specialsPerGame = s.games ? static_cast<double>(specials) / s.games : 0;
    s.workingShare = moves ? static_cast<double>(working) / moves : 0;
    // Each game holds its evenness in thousandths: two losses at 500 and 900 give 0.7.
    s.targetEvenness = losses ? evenness / 1000.0 / losses : 0;
    return s;
}

std::vector<BalanceReport::Summary> BalanceReport::Summaries() const {
    std::vector<Summary> out;
    // The map yields levels in ascending order, and Add creates a level only together with a game,
    // so no summary is of zero games.
    for (const auto& [level, games] : games_) out.push_back(Summarise(level, games));
    return out;
}

std::string BalanceReport::Csv() const {
    std::string csv;
    // Each name leaves a trailing comma because the further columns follow directly.
    for (const std::string& column : ContractColumns()) csv += column + ",";
    csv +=
        "moves,mean_stars,no_move,unsettled,refused,moves_per_game,legal_swaps_per_move,"
        "specials_per_game,working_share,target_evenness\n";
    for (const Summary& s : Summaries()) {
        const bool won = s.wins > 0;
        // An empty field marks a level without wins, where 0 would read as won with no moves left.
        auto ifWon = [won](const std::string& text) { return won ? text : std::string(); };
        // One value per header column, in the same order: the 18 contract columns, then the 10
        // further ones.
        const std::vector<std::string> fields = {
            std::to_string(s.level),
            std::to_string(s.games),
            std::to_string(s.wins),
            Fixed(s.winRate(), 4),
            ifWon(Fixed(s.movesLeftMean, 2)),
            ifWon(std::to_string(s.movesLeftP10)),
            ifWon(std::to_string(s.movesLeftP50)),
            ifWon(std::to_string(s.movesLeftP90)),
            std::to_string(s.scoreP10),
            std::to_string(s.scoreP50),
            std::to_string(s.scoreP90),
            std::to_string(s.stars[0]),
            std::to_string(s.stars[1]),
            std::to_string(s.stars[2]),
            std::to_string(s.stars[3]),
            std::to_string(s.suggest[0]),
            std::to_string(s.suggest[1]),
            std::to_string(s.suggest[2]),
            std::to_string(s.moveLimit),
            Fixed(s.meanStars, 3),
            std::to_string(s.noMove),
            std::to_string(s.unsettled),
            std::to_string(s.refused),
            Fixed(s.movesPerGame, 2),
            Fixed(s.legalSwapsPerMove, 2),
            Fixed(s.specialsPerGame, 2),
            Fixed(s.workingShare, 3),
            s.wins < s.games ? Fixed(s.targetEvenness, 3) : std::string()};
        for (size_t i = 0; i < fields.size(); ++i) csv += (i ? "," : "") + fields[i];
        csv += "\n";
    }
    return csv;
}

std::string BalanceReport::Table() const {
    std::string table =
        "level games   win%  moves | left: mean p10 p50 p90 | score: p10    p50    p90 | "
        "stars 0/1/2/3      | suggest 1/2/3\n";
    char line[256];
    for (const Summary& s : Summaries()) {
        // Only the mean turns into a dash without wins; the percentiles beside it print as 0.
        const std::string left = s.wins ? Fixed(s.movesLeftMean, 1) : "-";
        std::snprintf(line, sizeof line,
                      "%5d %5d %5.1f%% %6d |      %5s %3d %3d %3d | %10d %6d %6d | "
                      "%3d/%3d/%3d/%3d    | %d/%d/%d\n",
                      s.level, s.games, 100 * s.winRate(), s.moveLimit, left.c_str(),
                      s.movesLeftP10, s.movesLeftP50, s.movesLeftP90, s.scoreP10, s.scoreP50,
                      s.scoreP90, s.stars[0], s.stars[1], s.stars[2], s.stars[3], s.suggest[0],
                      s.suggest[1], s.suggest[2]);
        table += line;
    }
    return table;
}

std::vector<std::string> BalanceReport::Flags(BotPolicy policy) const {
    using End = GameOutcome::End;
    std::vector<std::string> flags;
    for (const Summary& s : Summaries()) {
        const std::string level = "level " + std::to_string(s.level) + ": ";
        // Under any other policy a level without wins raises no flag.
        if (policy == BotPolicy::Greedy && s.wins == 0)
            flags.push_back(level + "never won by the greedy bot in " + std::to_string(s.games) +
                            " games");
        // With a limit of 25 the bound is 8.33, rounded up, so the 10th percentile must be at
        // least 9 moves left. As every game was won, that percentile covers all of them.
        if (s.games > 0 && s.wins == s.games &&
            s.movesLeftP10 >= std::ceil(kEasyShareLeft * s.moveLimit))
            flags.push_back(level + "won every time, with " + std::to_string(s.movesLeftP10) +
                            " or more of " + std::to_string(s.moveLimit) +
                            " moves left in nine games of ten");
        // at() finds the level because Summaries walks the same map.
        for (const auto& [seed, game] : games_.at(s.level)) {
            if (game.end == End::Unsettled)
                flags.push_back(level + "seed " + std::to_string(seed) +
                                ": the board did not come to rest after move " +
                                std::to_string(game.moves));
            if (game.end == End::Broken)
                flags.push_back(level + "seed " + std::to_string(seed) + ": move " +
                                std::to_string(game.moves) + ": invariant broken: " + game.problem);
        }
    }
    // These come after the flags of all played levels, in their own level order.
    for (const auto& [level, why] : notLoadable_)
        flags.push_back("level " + std::to_string(level) + ": not loadable: " + why);
    return flags;
}
