#include "board/EffectSpawner.h"

#include "board/GameLogic.h"

void EffectSpawner::EffectInit() {
    if (!EffectParent && GameLogic::action)
        EffectParent = GameObject::Create("Effects", GameLogic::action->BoardParent);
}
