#pragma once
// The 2D physics world: no gravity, world drag, circle bodies, shape filters and sensor listeners.
//
// Scale: the engine underneath works in metres and moves a body at most 2 m in one step, so game units
// cannot be metres: a 500 unit/s projectile would be capped to 120 units/s at 60 steps a second. One
// metre is UNITS_PER_METRE = 30 game units: the cap becomes 60 units a step (3,600 units/s at 60 Hz, and
// still 600 units/s in a 0.1 s catch-up step), the 960 by 640 level is 32 by 21 metres and the smallest
// circle (radius 4) is 0.13 m, all inside the range the engine handles well. Everything at this
// interface is in game units; only the engine sees metres.
//
// Drag: the world's linear and angular drag are applied to every body in each step, kinematic ones
// included (velocity is multiplied by 1 / (1 + dt * drag) and the body then moves with it), so a
// projectile whose velocity is set every frame loses a little of it within each step. Shapes have
// restitution DEFAULT_RESTITUTION, so loose bodies such as gibs bounce off what they hit, and friction
// DEFAULT_FRICTION.
//
// Sensor listeners hear the beginning of every contact in which at least one shape is a sensor, between
// a body carrying the listener's first callback type and one carrying its second, once per contact; they
// are called inside step() with the two bodies in the listener's order. A body taken out of the world
// inside the step (for example by a listener) takes part in nothing more in that step.
//
// Changes inside a step: bodies may be added, removed, moved and reconfigured from listeners; the engine
// sees those changes right after the step. Stepping from inside a step is refused. A listener may take a
// body out of the world but must not delete the body object itself during the step.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class SensorBeginListener {
public:
    using Handler = std::function<void(PhysicsBody& first, PhysicsBody& second)>;

    SensorBeginListener(const PhysicsCallbackType& first, const PhysicsCallbackType& second, Handler handler)
        : _first(first.bit()), _second(second.bit()), _handler(std::move(handler)) {}

    std::uint64_t firstBit() const { return _first; }
    std::uint64_t secondBit() const { return _second; }
    void call(PhysicsBody& first, PhysicsBody& second) const { _handler(first, second); }

private:
    std::uint64_t _first;
    std::uint64_t _second;
    Handler _handler;
};

class PhysicsWorld {
public:
    static constexpr double UNITS_PER_METRE = 30.0;
    static constexpr int DEFAULT_VELOCITY_ITERATIONS = 8;
    static constexpr int DEFAULT_POSITION_ITERATIONS = 3;
    static constexpr double DEFAULT_RESTITUTION = 0.5;
    static constexpr double DEFAULT_FRICTION = 0.2;

    PhysicsWorld();
    // Every body still in the world leaves it, keeping its last state.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    double linearDrag() const { return _linearDrag; }
    double angularDrag() const { return _angularDrag; }
    void setLinearDrag(double drag);
    void setAngularDrag(double drag);

    // Puts a body into this world. Throws std::logic_error when it is already in a world.
    void addBody(PhysicsBody& body);
    // Takes a body out of this world (it keeps its state); false when it is not in this world.
    bool removeBody(PhysicsBody& body);
    // Takes every body out.
    void clear();
    std::size_t bodyCount() const { return _bodies.size(); }
    bool contains(const PhysicsBody& body) const { return body._world == this; }

    // Advances the world. Throws std::logic_error when called from inside a step.
    void step(double seconds);
    void step(double seconds, int velocityIterations, int positionIterations);
    bool isStepping() const;

    // The listener must stay alive while it is added. Adding one twice does nothing.
    void addSensorBeginListener(SensorBeginListener& listener);
    bool removeSensorBeginListener(SensorBeginListener& listener);

    // Prepares room for `count` bodies so that adding them allocates less.
    void reserve(std::size_t count);

    // --- used by the engine glue ---
    struct Impl;
    Impl& impl() { return *_impl; }

private:
    friend class PhysicsBody;

    void createEngineBody(PhysicsBody& body);
    void destroyEngineBody(PhysicsBody& body);
    void configureEngineBody(PhysicsBody& body);
    void applyMass(PhysicsBody& body);
    void afterStep();
    void dragKinematicBodies(double seconds);
    void sensorBegan(PhysicsBody& a, PhysicsBody& b);

    std::unique_ptr<Impl> _impl;
    double _linearDrag = 0;
    double _angularDrag = 0;
    std::vector<PhysicsBody*> _bodies;
    std::vector<PhysicsBody*> _dirtyBodies;
    std::vector<b2Body*> _doomed;
    std::vector<SensorBeginListener*> _listeners;
    bool _listenersChanged = false;
};

}  // namespace platform
