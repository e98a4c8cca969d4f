#pragma once
// The battle's draw layers, lifetimes, collision groups, physics callback types, projectile type names
// and the level rectangle.
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Geometry.h"

class ActorConstants {
public:
    // Draw layers; a higher layer draws above a lower one.
    static constexpr int LAYER_FLOOR = 1;
    static constexpr int LAYER_DECALS = 2;
    static constexpr int LAYER_FLOOR_FX = 3;
    static constexpr int LAYER_SPORE = 4;
    static constexpr int LAYER_PLAYER = 5;
    static constexpr int LAYER_ENEMY = 6;
    static constexpr int LAYER_FX = 7;
    static constexpr int UI = 8;

    // Lifetimes in seconds.
    static constexpr double BLOOD_DECAL_SECONDS = 5;
    static constexpr double DEFAULT_ENEMY_SPAWN_SECONDS = 0.5;
    static constexpr double COLLECTBALE_LIFE = 8;
    static constexpr double POWER_UP_LIFE = 8;

    // Collision group bits.
    static constexpr int BODY_MASK_PLAYERS = 1;
    static constexpr int BODY_MASK_ENEMIES = 2;
    static constexpr int BODY_MASK_PROJECTILES = 4;
    static constexpr int BODY_MASK_COLLECTABLE = 8;

    // Projectile type names.
    static constexpr const char* PROJECTILE_TYPE_BULLET = "bullet";
    static constexpr const char* PROJECTILE_TYPE_BUCK = "buck";

    // The level: 960 by 640 from the origin. One shared instance that nobody changes; users that need
    // another rectangle take a copy.
    static constexpr platform::Rect LEVEL_BOUNDS{0, 0, 960, 640};

    // Tags of the bodies, for the sensor listeners; the same four objects for the whole run.
    static inline const platform::PhysicsCallbackType BODY_CB_PLAYERS{};
    static inline const platform::PhysicsCallbackType BODY_CB_ENEMIES{};
    static inline const platform::PhysicsCallbackType BODY_CB_PROJECTILES{};
    static inline const platform::PhysicsCallbackType BODY_CB_COLLECTABLES{};
};
