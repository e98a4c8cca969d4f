/*
 * Hands out physics bodies by scanning the list for the first one outside any world, growing the
 * list when the scan finds none. No call gives a body back: leaving its world is what frees it.
 */
#include "app/BodyPool.h"

#include <algorithm>
#include <iostream>

// Replacing the list destroys the earlier bodies, so no pointer from createBody may still be in
// use.
void BodyPool::initPool(std::size_t count) {
    std::vector<std::unique_ptr<platform::PhysicsBody>> bodies;
    bodies.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        bodies.push_back(creatFreshBody());
    }
    _bodies = std::move(bodies);
    _exhaustionLogged = false;
}

std::unique_ptr<platform::PhysicsBody> BodyPool::creatFreshBody() {
    return std::make_unique<platform::PhysicsBody>(1.0, platform::BodyType::Dynamic);
}

platform::PhysicsBody* BodyPool::createBody(double radius, const platform::ShapeFilter& filter,
                                            const platform::PhysicsCallbackType* cb, bool sensorEnabled,
                                            platform::BodyType type) {
    platform::PhysicsBody* free = firstFree();
    if (free == nullptr && _bodies.size() < MAX_BODIES) {
        // The cap shortens the last growth: from 580 bodies the pool goes to 600, not 630.
        const std::size_t grown = std::min(_bodies.size() + GROW_BY, MAX_BODIES);
        std::cerr << "BodyPool : all " << _bodies.size() << " bodies are in the physics world; the pool grows to "
                  << grown << std::endl;
        free = grow(grown);
    }
    if (free != nullptr) {
        platform::PhysicsBody& body = *free;
        _exhaustionLogged = false;
        body.setVelocity(0, 0);
        body.setType(type);
        body.setRotation(0);
        body.setRadius(radius);
        body.setSensor(sensorEnabled);
        body.setFilter(filter);
        body.clearCallbackTypes();
        if (cb) {
            body.addCallbackType(*cb);
        }
        // The body counts as free until the caller adds it to a world; a second call before that
        // returns the same one.
        return &body;
    }
    if (!_exhaustionLogged) {
        _exhaustionLogged = true;
        std::cerr << "BodyPool : all " << _bodies.size()
                  << " bodies are in the physics world; no body for a new actor, it is not made" << std::endl;
    }
    return nullptr;
}

platform::PhysicsBody* BodyPool::firstFree() {
    for (const auto& owned : _bodies) {
        if (!owned->isInWorld()) {
            return owned.get();
        }
    }
    return nullptr;
}

platform::PhysicsBody* BodyPool::grow(std::size_t count) {
    const std::size_t first = _bodies.size();
    // Reallocation moves only the owning pointers, so bodies already handed out keep their
    // addresses.
    _bodies.reserve(count);
    while (_bodies.size() < count) {
        _bodies.push_back(creatFreshBody());
    }
    return _bodies[first].get();
}
