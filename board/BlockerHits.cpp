// The hits that a removal sends to the items over and under a piece. The items' own reactions
// (boxes breaking, locks opening, ground and barriers changing) are not played yet: every item
// takes no hit and stays.
#include "board/BarrierObj.h"
#include "board/CellObj.h"
#include "board/TopObj.h"

bool TopObj::CheckRemove() {
    return false;
}

bool TopObj::CheckByGroundRemove() {
    return false;
}

void CellObj::CheckRemove() {}

void BarrierObj::CheckRemove() {}
