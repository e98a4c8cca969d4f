#pragma once
// What the two projectile templates share: the projectile's body and the projectile itself.
//
// A projectile is a pooled entity with, in this order: DisplayCom (its tracer view on the effects layer,
// 7), BodyCom (a kinematic sensor from the body pool at the shot's muzzle, turned along the shot),
// ProjectileCom (its own copy of the shot's record and the level rectangle), BodyDisplayGlueCom (the view
// follows the body's position and rotation) and LinearVelocityCom (direction times force). The tracer is
// "Tracer" of "AtlasEffects", lying behind the projectile's position along its flight (the image's right
// edge on the node), its x scale tweened linearly (the tween listed with the actor space's tweens). It has
// no lifetime of its own: it goes at its first enemy touch or when it leaves the level.
#include "platform/physics/PhysicsTypes.h"

class Entity;
class ProjectileData;

namespace platform {
class PhysicsBody;
}

class ProjectileTemplateContext {
public:
    // The look of a projectile's tracer: its x scale at the start, tweened to `endScaleX` over `seconds`.
    struct Tracer {
        double startScaleX;
        double endScaleX;
        double seconds;
    };

    static constexpr double BODY_RADIUS = 4;

    // A body of the body pool with the radius and the projectile filter (groups 4, masks -14: of the
    // groups in use only the enemies' touch it), the projectiles' callback type, sensor, kinematic; nullptr
    // when the pool has no free body.
    static platform::PhysicsBody* createBody(double radius);

    // The projectile of one shot, in no engine yet; nullptr (nothing taken) without a free body.
    static Entity* create(const ProjectileData& data, const Tracer& tracer);

private:
    static constexpr platform::ShapeFilter FILTER{4, -14, 4, -14};
};
