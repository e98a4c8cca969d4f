#pragma once
// The physics bodies of the battle's actors, made once at start-up. A body is free while it is in no
// physics world; createBody hands out the earliest free body, set up for the caller.
//
// The pool never grows. When every body is in a world, createBody returns nullptr (with one log line
// until a body is free again): the caller then makes no actor.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsBody.h"

class BodyPool {
public:
    // Replaces the list by `count` fresh bodies.
    static void initPool(std::size_t count);
    // The earliest free body with its velocity and rotation cleared, its type, radius, sensor flag
    // and filter set and `cb` as its only callback type (none when cb is nullptr); nullptr when no body
    // is free. Position, angular velocity, mass and user data stay as the last user left them.
    static platform::PhysicsBody* createBody(double radius, const platform::ShapeFilter& filter,
                                             const platform::PhysicsCallbackType* cb, bool sensorEnabled,
                                             platform::BodyType type);

    static std::size_t size() { return _bodies.size(); }
    static platform::PhysicsBody* bodyAt(std::size_t index) { return _bodies.at(index).get(); }

private:
    static std::unique_ptr<platform::PhysicsBody> creatFreshBody();

    static inline std::vector<std::unique_ptr<platform::PhysicsBody>> _bodies;
    static inline bool _exhaustionLogged = false;
};
