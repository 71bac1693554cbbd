// The combo level lives with the sound player because the praise words read it there; it is
// raised by the board's match passes, so it is built with the game.
#include "platform/runtime/SoundController.h"
#include "play/CalcScore.h"

namespace {

constexpr int kComboCap = 13;

}  // namespace

void SoundController::playRemove(bool isRemove) {
    if (!isRemove) return;
    if (iSonudLv >= kComboCap) iSonudLv = kComboCap - 1;
    ++iSonudLv;
    CalcScore::_iCombo = iSonudLv;
}
