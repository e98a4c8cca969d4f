#pragma once
// What the eight pickup templates share: the pickup's sensor body, its view with its tweens, and the
// pickup itself.
//
// A pickup is a pooled entity with, in this order: DisplayCom (its view on the topmost actor layer, 8),
// BodyCom (a dynamic sensor of radius 25 from the body pool at the given point), BodyDisplayGlueCom (the
// view follows the body's position, not its rotation), CollectableCom (what the pickup gives),
// TimeToLiveCom (8 s) and KeepWithinBoundsCom (a pickup placed outside the level is pulled onto its
// edge). Of the actors only the survivor's body sets a pickup off: the filter's masks let in group 1
// alone of the single groups (and the gibs, which carry no callback type).
//
// The view shows one image of "AtlasPlayer". It grows in from ten times its size and from transparent
// within 0.25 s; from 0.5 s it breathes slowly (down to half its size and back, a second a cycle); from
// 5.5 s, 2.5 s before its lifetime ends, it pulses twice as fast and flushes red. The three tweens are
// made at once, the later two waiting for their start, and are listed with the actor space's tweens, so
// they pause with it. They belong to the view node and end with it when the pickup goes.
#include <string_view>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneNode.h"

class CollectableCom;
class Entity;

namespace platform {
class PhysicsBody;
}

class CollectableTemplateContext {
public:
    // Sets what a pickup gives on its fresh CollectableCom.
    using Gift = void (*)(CollectableCom& collectable);

    static constexpr double BODY_RADIUS = 25;

    // The view: scale 10 and transparent at first.
    static constexpr double START_SCALE = 10;
    static constexpr double POP_IN_SECONDS = 0.25;
    // The slow pulse: to half size and back, from 0.5 s on.
    static constexpr double PULSE_SCALE = 0.5;
    static constexpr double SLOW_PULSE_DELAY = 0.5;
    static constexpr double SLOW_PULSE_SECONDS = 0.5;
    // The warning pulse: to half size and a red multiplier of 2 and back, 5 s after the slow one began.
    static constexpr double WARNING_DELAY = SLOW_PULSE_DELAY + 5;
    static constexpr double WARNING_SECONDS = 0.25;
    static constexpr double WARNING_RED = 2;

    // A body of the body pool with the radius, the pickup filter, the pickups' callback type, sensor,
    // dynamic; nullptr when the pool has no free body.
    static platform::PhysicsBody* createBody(double radius);

    // The view showing frameId of "AtlasPlayer", with its tweens started and listed.
    static platform::SceneNodePtr createView(std::string_view frameId);

    // The pickup at (x, y) showing frameId, with what `gift` sets; in no engine yet. nullptr (nothing
    // taken) when the body pool has no free body.
    static Entity* create(double x, double y, std::string_view frameId, Gift gift);

private:
    static constexpr platform::ShapeFilter FILTER{8, -15, 8, -15};
};
