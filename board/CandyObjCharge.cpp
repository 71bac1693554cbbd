#include "board/CandyObj.h"
#include "play/PassLevel.h"
#include "profile/SoundController.h"

namespace {

constexpr int kChargesToReady = 3;

// The target key of a colour collected by a colour-collecting piece, or empty.
std::string CollectedKey(const std::string& colour) {
    if (colour.size() == 1 && colour[0] >= 'A' && colour[0] <= 'F') return colour + "F";
    return "";
}

}  // namespace

void CandyObj::qingPing(int) {
    // The wheel's segments and its blast come with the charging pieces; a hit only ends the
    // protection it had from this pass.
    if (isUseQP) return;
    candy.isProtect = false;
}

void CandyObj::AddCandyFM(const std::string& key) {
    const std::string target = CollectedKey(key);
    if (target.empty() || !PassLevel::action) return;
    PassLevel::action->RemoveTarget(render->position(), Row(), Col(), target, gameObject, 0.1f);
}

void CandyObj::AddCandyFSQ() {
    if (isFSQReady) return;
    SoundController::playNow("Candy_launcher_1");
    if (++fsqCount < kChargesToReady) return;
    fsqCount = 0;
    isFSQReady = true;
}

void CandyObj::AddJNFSQ() {
    if (isJNFSQReady) return;
    SoundController::playNow("Candy_launcher_1");
    if (++jnfsqCount < kChargesToReady) return;
    jnfsqCount = 0;
    isJNFSQReady = true;
}
