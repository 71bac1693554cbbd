#pragma once

#include <sys/types.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

// `m3 balance` on the board being drawn, in the background: both bots play it in worker
// processes of their own on a data folder that holds the board as the level's file, while the
// editor goes on; the figures come back when both are done.
class LevelEditorBalance {
  public:
    struct Figures {
        double greedyWinRate = 0;
        double randomWinRate = 0;
        std::string movesLeft;  // the greedy bot's median moves left on a win; empty without one
        std::array<int, 3> suggested{};
    };

    // The m3 program the runs are made with: this one, unless a test names another.
    static inline std::string program = "/proc/self/exe";

    ~LevelEditorBalance();

    // Starts both runs of `games` games on the level's text, as level `level`; the reason when
    // they cannot start.
    std::optional<std::string> Start(const std::string& dataDir, const std::string& text, int level,
                                     int games);
    bool Running() const { return !children_.empty(); }
    // Seconds since the start.
    double Elapsed() const;
    // True once both runs have ended: `figures` or `problem` tells how.
    bool Poll();
    // Waits for both runs to end.
    void Wait();

    std::optional<Figures> figures;
    std::string problem;

  private:
    std::string folder_;
    int level_ = 0;
    std::vector<pid_t> children_;
    std::vector<bool> failed_;
    double started_ = 0;

    void Finish();
    void Stop();
};
