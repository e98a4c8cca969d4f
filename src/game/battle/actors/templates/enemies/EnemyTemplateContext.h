#pragma once
// What the seven enemy templates share: their bodies and the steps of assembling an enemy.
//
// Bodies come from the body pool, dynamic, not sensors, with the enemies' callback type:
//   createBody             filter collision group 2 and mask all bits, sensor group 2 and mask all bits:
//                          it collides with the player (group 1), other enemies and gibs;
//   createNonCollidedBody  the spawner's: collision mask all bits but 2, so no enemy (the zombies it
//                          releases at its own place included) collides with it; the player and gibs do.
// Projectile sensors take in group 2, so both are hit by shots. A pooled body keeps the mass and the spin
// its last user left it; an enemy starts from the circle's own mass (the spawner then sets its own) and
// without spin, so that a walker that takes over the spawner's or a gib's body neither weighs 1000 nor
// turns on its own.
//
// An enemy is a pooled entity of the actor engine with, in this order: HealthCom, DisplayCom (the view's
// root), BodyCom (the body at the enemy's place), BodyDisplayGlueCom (position only), KeepWithinBoundsCom
// (made plainly, kept by the enemy's state kit), EnemyPerceptionCom, the components of its first state
// ("spawn": EnemySpawnStateCom, 0.5 s) and EnemyCom (coins, the machine, the view's rotation value).
#include "framework/utility/ClassKey.h"
#include "game/battle/actors/templates/enemies/EnemyStateKit.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneNode.h"

class Entity;
class EnemySpawnStateCom;
class HealthCom;

namespace platform {
class PhysicsBody;
class TextureAtlas;
}  // namespace platform

class EnemyTemplateContext {
public:
    static platform::PhysicsBody* createBody(double radius);
    static platform::PhysicsBody* createNonCollidedBody(double radius);

    // The enemies' atlas.
    static platform::TextureAtlas* atlas();

    // A pooled entity with its HealthCom (max and current `health`), and its state kit of class `states`
    // (fetched through the entity, not attached).
    struct Begun {
        Entity* entity;
        HealthCom* health;
        EnemyStateKit* kit;
    };
    static Begun begin(int health, ClassKey states);

    // The health-bar node of a view: at (0, -8), scale 1.5, drawing the health of `health`.
    static platform::SceneNodePtr createHealthBar(const HealthCom& health);

    // DisplayCom (view, layer z), BodyCom (the body, placed at x, y), the glue, the bounds clamp and
    // EnemyPerceptionCom.
    static void addBody(const Begun& enemy, platform::SceneNodePtr view, int z, platform::PhysicsBody& body,
                        double x, double y);

    // The enemy's "spawn" component, fetched from its pool: 0.5 s (DEFAULT_ENEMY_SPAWN_SECONDS).
    static EnemySpawnStateCom* createSpawnState(const Begun& enemy);

    // The state machine over the components, changed to "spawn", and EnemyCom with `gold`, the machine
    // and the rotation value of the view's rotation model.
    static void addStates(const Begun& enemy, const EnemyStateKit::Components& components, int gold);

private:
    static platform::PhysicsBody* take(double radius, const platform::ShapeFilter& filter);

    static constexpr platform::ShapeFilter _filter{2, -1, 2, -1};
    static constexpr platform::ShapeFilter _filter2{2, ~2, 2, -1};
};
