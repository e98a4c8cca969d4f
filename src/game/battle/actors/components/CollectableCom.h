/*
 * Plain data that recycle() returns to its initial state, so a reused pickup starts uncollected
 * and gives nothing.
 */
#pragma once
// A pickup: what it gives and whether it was collected.
#include "framework/utility/IPoolable.h"
#include "game/battle/actors/data/TemplateType.h"

class CollectableCom : public IPoolable {
public:
    // Default-made, this is the empty type: isValid() is false and create() gives nullptr.
    TemplateType weaponType = TemplateType();
    bool health = false;
    bool nuke = false;
    bool speed = false;
    bool turbo = false;
    bool money = false;
    bool wasCollected = false;

    void recycle() override {
        weaponType = TemplateType();
        health = false;
        nuke = false;
        speed = false;
        turbo = false;
        money = false;
        wasCollected = false;
    }
};
