#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

// The game's sound player. Every board and panel sound goes through it by name: at once, after a
// delay in game time, or guarded so that a burst of the same sound (a column of candies landing)
// plays once per guard window. Times are game time in milliseconds, so play sounds the same
// headless and on screen. It also keeps the combo level of the current move, which the praise
// words and the score read.
class SoundController {
  public:
    static void playNow(const std::string& name);
    // Plays the sound `delay` seconds of game time from now, on the process-wide routine runner.
    static void DelayedPlay(const std::string& name, double delay);
    // Skips the sound when the same name started at most `guard` ms ago. Names containing
    // "candy_fall4" share one entry with a fixed guard of 401 ms.
    static void play(const std::string& name, int guard);

    // Forgets when each sound last started (a fresh scene or test).
    static void ResetGuards();

    // The combo level of the current move: 1 at the swap, one more per productive match pass.
    static inline int iSonudLv = 1;
    static inline int iCombonTime = 1;
    // After each full match pass: a pass that removed something raises the combo level.
    static void playRemove(bool isRemove);

    // The praise word of the combo level: 7 or more "wonderful", 5 and 6 "perfect", 4 "great",
    // 3 "good", none below; empty for none.
    static std::string PraiseWord(int sonudLv);
    // Once per move: 0.3 s later the praise word of iSonudLv is spoken and shown.
    static void PlayDoubleSonudLv();
    // Shows a praise word on screen; the in-level overlay fills it while it exists.
    static inline std::function<void(const std::string& key)> ShowPraise;

  private:
    static inline std::unordered_map<std::string, int64_t> lastStart;
};
