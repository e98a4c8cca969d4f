#pragma once
// Marks a body that is kept inside the level rectangle.
#include "framework/utility/IPoolable.h"
#include "game/battle/actors/ActorConstants.h"

class KeepWithinBoundsCom : public IPoolable {
public:
    const platform::Rect* bounds = &ActorConstants::LEVEL_BOUNDS;

    void recycle() override { bounds = &ActorConstants::LEVEL_BOUNDS; }
};
