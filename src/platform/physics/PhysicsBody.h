#pragma once
// A rigid body of the physics world with one circle shape.
//
// Units: positions and radii in game units, velocities in game units per second, rotations in radians,
// angular velocities in radians per second (see PhysicsWorld for the scale to the engine's metres).
// Mass: by default the engine's mass for the circle (density 1 per square metre of engine space, so a
// circle of radius 8 units weighs pi * (8 / 30)^2, about 0.223); setMass fixes a mass that then stays,
// through radius and type changes and through leaving and re-entering a world, until another setMass or
// clearMass. Kinematic bodies are not moved by contacts whatever their mass.
//
// A body lives on its own and can be put into a world, taken out, reconfigured and put in again any
// number of times (the body pool relies on this). Every setting is kept while the body is out of a world;
// inside one, changes reach the engine at once, or right after the step when made inside it.
#include <cstdint>

#include "platform/physics/PhysicsTypes.h"

class b2Body;

namespace platform {

class PhysicsWorld;

class PhysicsBody {
public:
    explicit PhysicsBody(double radius = 1, BodyType type = BodyType::Dynamic);
    // A body still in a world leaves it first.
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    // --- world ---
    bool isInWorld() const { return _world != nullptr; }
    PhysicsWorld* world() const { return _world; }

    // --- body ---
    BodyType type() const { return _type; }
    void setType(BodyType type);

    double x() const;
    double y() const;
    void setPosition(double x, double y);
    double rotation() const;
    void setRotation(double radians);
    double velocityX() const;
    double velocityY() const;
    void setVelocity(double vx, double vy);
    double angularVelocity() const;
    void setAngularVelocity(double radiansPerSecond);

    double mass() const;
    void setMass(double mass);
    // Back to the engine's mass for the circle.
    void clearMass();

    void* userData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }
    template <class T>
    T* userDataAs() const {
        return static_cast<T*>(_userData);
    }

    // --- the circle shape ---
    double radius() const { return _radius; }
    // Throws std::logic_error for a radius that is not above 0.
    void setRadius(double radius);
    bool isSensor() const { return _sensor; }
    void setSensor(bool sensor);
    const ShapeFilter& filter() const { return _filter; }
    void setFilter(const ShapeFilter& filter);

    // --- callback types ---
    void addCallbackType(const PhysicsCallbackType& type) { _callbackBits |= type.bit(); }
    void removeCallbackType(const PhysicsCallbackType& type) { _callbackBits &= ~type.bit(); }
    void clearCallbackTypes() { _callbackBits = 0; }
    bool hasCallbackType(const PhysicsCallbackType& type) const { return (_callbackBits & type.bit()) != 0; }
    bool hasAnyCallbackType() const { return _callbackBits != 0; }
    std::uint64_t callbackBits() const { return _callbackBits; }

private:
    friend class PhysicsWorld;

    // Engine link, kept by the world.
    void pullState();
    bool engineLocked() const;
    void markPending(bool transform, bool config);
    void configChanged();
    void setTransform(double x, double y, double radians);

    PhysicsWorld* _world = nullptr;
    b2Body* _b2 = nullptr;
    // Changes made inside a step, applied right after it.
    bool _pendingCreate = false;
    bool _pendingTransform = false;
    bool _pendingConfig = false;

    BodyType _type;
    double _x = 0;
    double _y = 0;
    double _rotation = 0;
    double _vx = 0;
    double _vy = 0;
    double _angularVelocity = 0;
    double _mass = 0;
    bool _hasMass = false;
    void* _userData = nullptr;

    double _radius;
    bool _sensor = false;
    ShapeFilter _filter;
    std::uint64_t _callbackBits = 0;
};

}  // namespace platform
