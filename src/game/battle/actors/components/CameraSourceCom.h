/*
 * Plain settings of one follower record; recycle() puts all five fields back to their initial
 * values, so a reused record brings nothing over from its last actor.
 */
#pragma once
// An actor the game camera follows.
#include <optional>

#include "framework/utility/IPoolable.h"
#include "platform/scene/Geometry.h"

class CameraSourceCom : public IPoolable {
public:
    bool focusOnAdded = false;
    bool enableRotationBias = false;
    double chaseMultiplier = 0;
    double rotationBias = 0;
    std::optional<platform::Rect> bounds = std::nullopt;

    void recycle() override {
        focusOnAdded = false;
        enableRotationBias = false;
        chaseMultiplier = 0;
        rotationBias = 0;
        bounds = std::nullopt;
    }
};
