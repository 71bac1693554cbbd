// The jelly's share of the end-of-move actions: which jelly thickens, which spreads, and when the
// jelly machines put jelly back.
#include <vector>

#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/RemoveControlle.h"
#include "platform/runtime/Random.h"

namespace {

// The jelly pieces of the key, not under a wooden box, that have a candy next to them to cover.
std::vector<CandyObj*> JellyNextToCandy(const char* key) {
    std::vector<CandyObj*> sources;
    BoardGrid::ForEachPiece([&](CandyObj* piece) {
        if (piece->candy.Key == key && !piece->UnderWoodenBox() && !piece->getJelly().empty())
            sources.push_back(piece);
    });
    return sources;
}

CandyObj* Draw(const std::vector<CandyObj*>& list) {
    return list[Random::Range(0, static_cast<int>(list.size()))];
}

}  // namespace

void RemoveControlle::GrowJelly() {
    CandyObj* chosen = nullptr;
    size_t most = 0;
    BoardGrid::ForEachPiece([&](CandyObj* piece) {
        if (piece->candy.Key != "GD2" || piece->UnderWoodenBox()) return;
        const size_t jellies = piece->getJellyCount().size();
        if (jellies > 0 && jellies >= most) {
            chosen = piece;
            most = jellies;
        }
    });
    if (chosen) chosen->UpJelly();
}

bool RemoveControlle::SpreadJelly() {
    const std::vector<CandyObj*> jellies = JellyNextToCandy("GD");
    if (!isJelly) return !jellies.empty();
    if (!jellies.empty()) {
        Draw(jellies)->Jelly(1);
        return true;
    }
    const std::vector<CandyObj*> thick = JellyNextToCandy("GD2");
    if (!thick.empty()) Draw(thick)->Jelly(3);
    return false;
}

void RemoveControlle::RunJellyMachines(bool jellyFound) {
    std::vector<CandyObj*> machines;
    BoardGrid::ForEachPiece([&machines](CandyObj* piece) {
        if (piece->candy.Key == "GDFSQ" && !piece->UnderWoodenBox()) machines.push_back(piece);
    });
    if (machines.empty() || jellyFound || !isJelly) return;
    if (BoardGrid::AnyPiece([](const CandyObj* piece) {
            return piece->IsJellyPiece() && !piece->UnderWoodenBox();
        }))
        return;
    for (CandyObj* machine : machines) machine->JellyMachine();
}
