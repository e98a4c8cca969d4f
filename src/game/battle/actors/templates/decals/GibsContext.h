#pragma once
// What the two gib templates share: the body filter and the gib itself.
//
// A gib is a pooled entity with DisplayCom (its node showing one image of "AtlasDecals", on layer 3 over the
// decals and under every actor), BodyCom (a radius-4 dynamic body of the body pool in every collision and
// sensor group, so it bounces off the player, the enemies and other gibs, with no callback type),
// BodyDisplayGlueCom (position and rotation) and TimeToLiveCom (4 s). It is thrown with four draws of the
// random table, in this order: velocity x and y, each Random::randomMinMax(-400, 400) (whole units per
// second), rotation r * TWO_PI, angular velocity Random::randomMinMax(-2 TWO_PI, 2 TWO_PI). Its node fades
// from alpha 1 to 0 over 1 s after 3 s (linear, listed). Five one-shot timers at 0, 0.25, 0.5, 0.75 and 1 s,
// listed with the actor space's tweens (so they pause with the battle and end with it), each drop a decal
// of `trail` at the body's place of that moment, turned along its velocity then; the first drops at once.
// The body starts from the circle's own mass, whatever its last user set.
#include <string_view>

#include "game/battle/actors/data/TemplateType.h"
#include "platform/physics/PhysicsTypes.h"

class Entity;

class GibsContext {
public:
    static constexpr platform::ShapeFilter FILTER{-1, -1, -1, -1};
    static constexpr double RADIUS = 4;
    static constexpr double SECONDS = 4;
    static constexpr int DROPS = 5;
    static constexpr double DROP_INTERVAL = 0.25;

    // The gib at (x, y) showing `image`, dropping `trail` decals; nullptr (nothing made) without a free body.
    static Entity* create(double x, double y, std::string_view image, TemplateType trail);
};
