/*
 * Plays sounds by name, at once, after a delay or behind a repeat guard, and turns the combo level
 * into notes and praise. Delays run as routines on the global runner. playRemove raises iSonudLv,
 * which PlayDoubleSonudLv later reads.
 */
#include "profile/SoundController.h"

#include <cmath>

#include "level/CalcScore.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Time.h"

namespace {

const char* const kFallSound = "candy_fall4";
constexpr int kFallGuardMs = 401;
constexpr int kComboCap = 13;

int64_t NowMs() {
    return std::llround(Time::time * 1000.0);
}

// The name is taken by value because the routine outlives the caller's string.
Routine PlayAfter(std::string name, double delay) {
    co_await WaitForSeconds(delay);
    SoundController::playNow(name);
}

Routine Praise(std::string word) {
    co_await WaitForSeconds(0.3);
    SoundController::playNow(word);
    if (SoundController::ShowPraise) SoundController::ShowPraise(word);
}

}  // namespace

void SoundController::playNow(const std::string& name) {
    Audio::Play(name);
}

void SoundController::DelayedPlay(const std::string& name, double delay) {
    RoutineRunner::Global().Start(PlayAfter(name, delay), "SoundController.DelayedPlay");
}

void SoundController::play(const std::string& name, int guard) {
    // Names containing the fall sound share one entry and its window; the caller's guard is
    // ignored.
    bool fall = name.find(kFallSound) != std::string::npos;
    std::string entry = fall ? kFallSound : name;
    int64_t window = fall ? kFallGuardMs : guard;
    int64_t now = NowMs();
    auto it = lastStart.find(entry);
    // A clock set back (a new run of the engine) starts every guard afresh.
    if (it != lastStart.end() && now >= it->second && now - it->second <= window) return;
    // Dropped calls do not reach this, so steady repeats cannot extend the silence. With a guard
    // of 100 after a start at 1000, 1100 is dropped and 1101 plays.
    lastStart[entry] = now;
    playNow(name);
}

void SoundController::ResetGuards() {
    lastStart.clear();
}

void SoundController::playRemove(bool isRemove) {
    if (!isRemove) return;
    // At 13 the level steps back to 12 and up again, so the highest note is "combo_12".
    if (iSonudLv >= kComboCap) iSonudLv = kComboCap - 1;
    ++iSonudLv;
    CalcScore::_iCombo = iSonudLv;
    // The first productive pass of a move plays the ladder's first note, each cascade one higher.
    playNow("combo_" + std::to_string(iSonudLv - 1));
}

std::string SoundController::PraiseWord(int sonudLv) {
    if (sonudLv >= 7) return "wonderful";
    if (sonudLv >= 5) return "perfect";
    if (sonudLv == 4) return "great";
    if (sonudLv == 3) return "good";
    return "";
}

void SoundController::PlayDoubleSonudLv() {
    // The word is chosen before the wait, so later level changes do not affect it.
    const std::string word = PraiseWord(iSonudLv);
    if (!word.empty()) RoutineRunner::Global().Start(Praise(word), "SoundController.Praise");
}
