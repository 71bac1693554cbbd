#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelSchedule.h"

// The generation loop of one level: a few candidates, each validated, its move count found by
// bisection on short `m3 balance` runs, confirmed by longer runs of both bots with the game's
// invariants checked, judged by the quality checks; the best one is written with its stars and
// a line of the generation log. Accepted levels are skipped on the next run.
class LevelTuner {
  public:
    struct Options {
        std::string m3;       // the m3 command
        std::string dataDir;  // the data folder the levels go to (holding Data/)
        std::string workDir;  // scratch: a data folder of one level, the balance reports
        uint64_t seed = 1;
        int candidates = 3;
        int jobs = 6;
        int probeGames = 30;
        int confirmGames = 100;
        // Commit the levels and the log after this many accepted levels (0: never).
        int commitEvery = 10;
        // Start no level after this many minutes (0: no limit).
        int minutes = 0;
        // Make the levels again even when the log has them.
        bool force = false;
    };

    // One row of a balance report, by column name.
    using Row = std::map<std::string, std::string>;

    // The figures of a confirmed candidate and what the quality checks found.
    struct Verdict {
        int candidate = 0;
        int moves = 0;
        Row greedy, random;
        bool flagged = false;
        std::vector<std::string> faults;
        std::array<int, 3> stars{};
        double Distance(const LevelSchedule::Band& band) const;
    };

    explicit LevelTuner(Options options);
    // Makes every level of `levels` not yet accepted, in order; the exit status.
    int Run(const std::vector<int>& levels);

    // What the quality checks find in the figures of a candidate (empty: it passes).
    static std::vector<std::string> Faults(const Row& greedy, const Row& random,
                                           const LevelSchedule::Band& band, int targets,
                                           bool flagged);
    // Star scores as the first fifty levels set them: the first below either bot's lowest win,
    // the second and third the greedy bot's median and best quarter of wins.
    static std::array<int, 3> Stars(const Row& greedy, const Row& random);
    // The rows of a balance.csv text.
    static std::vector<Row> ReadCsv(const std::string& text);

    static const char* kLogName;

  private:
    bool Accepted(int level) const;
    void PrepareScratch();
    void WriteScratch(const GeneratedLevel& made, int moves);
    bool Validates();
    // Plays the scratch level; the report's row, nullopt when the run failed. `flagged` is set
    // when the run exits 1 under --strict.
    std::optional<Row> Balance(int level, const std::string& policy, int games, int seed,
                               bool strict, bool* flagged = nullptr);
    std::optional<double> GreedyWin(int level, int moves, const GeneratedLevel& made);
    std::optional<Verdict> Try(const LevelSchedule::Plan& plan, int candidate);
    void Keep(const LevelSchedule::Plan& plan, const GeneratedLevel& made, const Verdict& verdict,
              const std::vector<std::string>& rejected, double seconds);
    void WriteGuideRow(const LevelSchedule::Plan& plan);
    void Commit(const std::string& message);

    Options o_;
    LevelSchedule schedule_;
    std::map<int, std::string> log_;
};
