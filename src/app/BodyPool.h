#pragma once
// The physics bodies of the battle's actors, made once at start-up. A body is free while it is in no
// physics world; createBody hands out the earliest free body, set up for the caller.
//
// When every body is in a world, the pool grows by GROW_BY fresh bodies (one log line each time), so that
// the heaviest waves still get their shots, releases, pickups and gibs; a battle reaches its peak once, so
// growing costs no allocation in later frames. It never holds more than MAX_BODIES: past that, createBody
// returns nullptr (with one log line until a body is free again) and the caller makes no actor.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsBody.h"

class BodyPool {
public:
    static constexpr std::size_t GROW_BY = 50;
    static constexpr std::size_t MAX_BODIES = 600;

    // Replaces the list by `count` fresh bodies.
    static void initPool(std::size_t count);
    // The earliest free body with its velocity and rotation cleared, its type, radius, sensor flag
    // and filter set and `cb` as its only callback type (none when cb is nullptr), the pool grown when
    // none is free; nullptr when none is free and the pool is at MAX_BODIES. Position, angular velocity, mass and user data stay as the last user left them.
    static platform::PhysicsBody* createBody(double radius, const platform::ShapeFilter& filter,
                                             const platform::PhysicsCallbackType* cb, bool sensorEnabled,
                                             platform::BodyType type);

    static std::size_t size() { return _bodies.size(); }
    static platform::PhysicsBody* bodyAt(std::size_t index) { return _bodies.at(index).get(); }

private:
    static std::unique_ptr<platform::PhysicsBody> creatFreshBody();
    static platform::PhysicsBody* firstFree();
    // Adds fresh bodies up to `count` in all; the first of them.
    static platform::PhysicsBody* grow(std::size_t count);

    static inline std::vector<std::unique_ptr<platform::PhysicsBody>> _bodies;
    static inline bool _exhaustionLogged = false;
};
