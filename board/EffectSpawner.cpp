#include "board/EffectSpawner.h"

#include "board/GameLogic.h"

EffectSpawner::EffectSpawner() {
    spawn = this;
}

EffectSpawner::~EffectSpawner() {
    if (spawn == this) spawn = nullptr;
}

void EffectSpawner::EffectInit() {
    if (!EffectParent && GameLogic::action)
        EffectParent = GameObject::Create("Effects", GameLogic::action->BoardParent);
}
