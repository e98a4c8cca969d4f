/*
 * Keeps PhysicsBody objects and their Box2D counterparts in step. A body's own fields describe it
 * while it has no engine body; createEngineBody builds one from them, and pullState copies the
 * motion back when the body leaves. Box2D locks its world during a step, so changes made by
 * listeners then are recorded as pending flags, _dirtyBodies and _doomed, and afterStep carries
 * them out. Contacts come in through Impl, which filters the pairs and passes sensor overlaps to
 * sensorBegan for the listeners.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace platform {

namespace {

// Lengths and velocities are divided by S on the way into the engine and multiplied by it on the
// way out: at 30 units per metre, 60 units are 2 metres. Angles are passed unscaled.
constexpr double S = PhysicsWorld::UNITS_PER_METRE;

// Gives nullptr once removeBody has cleared the pointer, which marks a fixture whose engine body
// only waits for the step to end.
PhysicsBody* bodyOf(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsBody*>(fixture->GetUserData().pointer);
}

b2BodyType engineType(BodyType type) {
    return type == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
}

}  // namespace

// --- engine glue ---

struct PhysicsWorld::Impl : public b2ContactFilter, public b2ContactListener {
    // There is no gravity, and sleeping is off so that resting bodies keep having their contacts
    // updated.
    explicit Impl(PhysicsWorld& owner) : owner(owner), world(b2Vec2(0, 0)) {
        world.SetContactFilter(this);
        world.SetContactListener(this);
        world.SetAllowSleeping(false);
    }

    // Replaces Box2D's own category and mask test. The engine asks when it finds a new pair and
    // again for contacts flagged by Refilter; false then drops the contact.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        const PhysicsBody* a = bodyOf(fixtureA);
        const PhysicsBody* b = bodyOf(fixtureB);
        if (a == nullptr || b == nullptr) {
            return false;
        }
        // One sensor is enough to make the sensor groups and masks of both bodies decide. With
        // sensorGroup 2 against a sensorMask of 4 the test is 2 & 4 = 0, so the pair is ignored.
        if (a->isSensor() || b->isSensor()) {
            return ShapeFilter::sensorPairInteracts(a->filter(), b->filter());
        }
        return ShapeFilter::solidPairInteracts(a->filter(), b->filter());
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fixtureA = contact->GetFixtureA();
        b2Fixture* fixtureB = contact->GetFixtureB();
        // Contacts between two solid shapes are left to the solver and not reported.
        if (!fixtureA->IsSensor() && !fixtureB->IsSensor()) {
            return;
        }
        PhysicsBody* a = bodyOf(fixtureA);
        PhysicsBody* b = bodyOf(fixtureB);
        // A listener may have removed one of the bodies earlier in the same step.
        if (a == nullptr || b == nullptr) {
            return;
        }
        owner.sensorBegan(*a, *b);
    }

    PhysicsWorld& owner;
    b2World world;
};

// --- body ---

PhysicsBody::PhysicsBody(double radius, BodyType type) : _type(type), _radius(radius) {
    // Written as a negated comparison so that NaN is refused along with 0 and negative values.
    if (!(radius > 0)) {
        throw std::logic_error("A body's circle needs a radius above 0.");
    }
}

// Leaving the world takes the pointer to this body out of the world's lists and out of the
// engine's user data.
PhysicsBody::~PhysicsBody() {
    if (_world != nullptr) {
        _world->removeBody(*this);
    }
}

bool PhysicsBody::engineLocked() const {
    return _world != nullptr && _world->isStepping();
}

// Needs a body in a world. Whether it is already listed must be read before the flags change, so
// that it enters _dirtyBodies once: setPosition followed by setRadius in one step adds it at the
// first call and only sets a second flag at the next.
void PhysicsBody::markPending(bool transform, bool config) {
    const bool listed = _pendingCreate || _pendingTransform || _pendingConfig;
    _pendingTransform = _pendingTransform || transform;
    _pendingConfig = _pendingConfig || config;
    if (!listed) {
        _world->_dirtyBodies.push_back(this);
    }
}

void PhysicsBody::pullState() {
    if (_b2 == nullptr) {
        return;
    }
    // A pending transform is newer than the engine's, so the stored position and angle are kept.
    // Velocities have no such case, because their setters write to the engine even during a step.
    if (!_pendingTransform) {
        const b2Vec2& p = _b2->GetPosition();
        _x = p.x * S;
        _y = p.y * S;
        _rotation = _b2->GetAngle();
    }
    const b2Vec2& v = _b2->GetLinearVelocity();
    _vx = v.x * S;
    _vy = v.y * S;
    _angularVelocity = _b2->GetAngularVelocity();
}

void PhysicsBody::configChanged() {
    // Without an engine body the fields are enough: createEngineBody reads them all later.
    if (_b2 == nullptr) {
        return;
    }
    if (engineLocked()) {
        markPending(false, true);
    } else {
        _world->configureEngineBody(*this);
    }
}

void PhysicsBody::setType(BodyType type) {
    if (type == _type) {
        return;
    }
    _type = type;
    configChanged();
}

// The engine holds the current value, except while a transform set during the step waits to be
// applied or when there is no engine body; then the field does.
double PhysicsBody::x() const {
    return (_b2 != nullptr && !_pendingTransform) ? _b2->GetPosition().x * S : _x;
}

double PhysicsBody::y() const {
    return (_b2 != nullptr && !_pendingTransform) ? _b2->GetPosition().y * S : _y;
}

double PhysicsBody::rotation() const {
    return (_b2 != nullptr && !_pendingTransform) ? _b2->GetAngle() : _rotation;
}

void PhysicsBody::setPosition(double px, double py) {
    // Passing the current rotation through its getter keeps an angle set earlier in the same step;
    // setRotation does the same for the position.
    setTransform(px, py, rotation());
}

void PhysicsBody::setRotation(double radians) {
    setTransform(x(), y(), radians);
}

void PhysicsBody::setTransform(double px, double py, double radians) {
    _x = px;
    _y = py;
    _rotation = radians;
    if (_b2 == nullptr) {
        return;
    }
    if (engineLocked()) {
        markPending(true, false);
    } else {
        _b2->SetTransform(b2Vec2(static_cast<float>(_x / S), static_cast<float>(_y / S)),
                          static_cast<float>(_rotation));
    }
}

double PhysicsBody::velocityX() const {
    return _b2 != nullptr ? _b2->GetLinearVelocity().x * S : _vx;
}

double PhysicsBody::velocityY() const {
    return _b2 != nullptr ? _b2->GetLinearVelocity().y * S : _vy;
}

void PhysicsBody::setVelocity(double vx, double vy) {
    _vx = vx;
    _vy = vy;
    // No lock check is needed here, as Box2D accepts velocity changes during a step.
    if (_b2 != nullptr) {
        _b2->SetLinearVelocity(b2Vec2(static_cast<float>(vx / S), static_cast<float>(vy / S)));
    }
}

double PhysicsBody::angularVelocity() const {
    return _b2 != nullptr ? _b2->GetAngularVelocity() : _angularVelocity;
}

void PhysicsBody::setAngularVelocity(double radiansPerSecond) {
    _angularVelocity = radiansPerSecond;
    if (_b2 != nullptr) {
        _b2->SetAngularVelocity(static_cast<float>(radiansPerSecond));
    }
}

double PhysicsBody::mass() const {
    if (_hasMass) {
        return _mass;
    }
    // A radius of 8 units is 0.267 metres, giving about 0.223. The cast to float matches the
    // engine's precision. A kinematic body reports this value too, although the engine counts its
    // mass as 0.
    const double r = _radius / S;
    // Density 1: the mass the engine gives a dynamic circle.
    return static_cast<float>(std::numbers::pi * r * r);
}

void PhysicsBody::setMass(double mass) {
    if (!(mass > 0)) {
        throw std::logic_error("A body's mass must be above 0.");
    }
    _mass = mass;
    _hasMass = true;
    configChanged();
}

void PhysicsBody::clearMass() {
    // The old _mass stays in its field but is ignored while _hasMass is false.
    _hasMass = false;
    configChanged();
}

void PhysicsBody::setRadius(double radius) {
    if (!(radius > 0)) {
        throw std::logic_error("A body's circle needs a radius above 0.");
    }
    _radius = radius;
    configChanged();
}

void PhysicsBody::setSensor(bool sensor) {
    _sensor = sensor;
    configChanged();
}

void PhysicsBody::setFilter(const ShapeFilter& filter) {
    _filter = filter;
    configChanged();
}

// --- world ---

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    // Bodies can outlive the world, so each one is detached and gets its last motion back before
    // the engine world goes.
    clear();
    for (b2Body* doomed : _doomed) {
        _impl->world.DestroyBody(doomed);
    }
    _doomed.clear();
}

void PhysicsWorld::setLinearDrag(double drag) {
    // Stored as well as applied, since bodies created later take their damping from here.
    _linearDrag = drag;
    for (PhysicsBody* body : _bodies) {
        if (body->_b2 != nullptr) {
            body->_b2->SetLinearDamping(static_cast<float>(drag));
        }
    }
}

void PhysicsWorld::setAngularDrag(double drag) {
    _angularDrag = drag;
    for (PhysicsBody* body : _bodies) {
        if (body->_b2 != nullptr) {
            body->_b2->SetAngularDamping(static_cast<float>(drag));
        }
    }
}

// Box2D holds this lock while it calls the contact listener, so code run from a sensor listener
// sees true.
bool PhysicsWorld::isStepping() const {
    return _impl->world.IsLocked();
}

void PhysicsWorld::reserve(std::size_t count) {
    _bodies.reserve(count);
    _dirtyBodies.reserve(count);
    _doomed.reserve(count);
}

void PhysicsWorld::addBody(PhysicsBody& body) {
    if (body._world != nullptr) {
        throw std::logic_error("The body is already in a physics world.");
    }
    // The body counts as in the world at once, even when its engine body has to wait for
    // afterStep.
    body._world = this;
    _bodies.push_back(&body);
    if (isStepping()) {
        body._pendingCreate = true;
        _dirtyBodies.push_back(&body);
    } else {
        createEngineBody(body);
    }
}

bool PhysicsWorld::removeBody(PhysicsBody& body) {
    if (body._world != this) {
        return false;
    }
    // Must come before _b2 is cleared, or the body would lose the position and velocity the engine
    // gave it.
    body.pullState();
    auto it = std::find(_bodies.begin(), _bodies.end(), &body);
    // The last body fills the gap, so removal shifts nothing but the order of _bodies is not kept.
    if (it != _bodies.end()) {
        *it = _bodies.back();
        _bodies.pop_back();
    }
    // A body added and removed within one step has no engine body yet; dropping it from the list
    // keeps afterStep from creating one.
    if (body._pendingCreate || body._pendingTransform || body._pendingConfig) {
        _dirtyBodies.erase(std::remove(_dirtyBodies.begin(), _dirtyBodies.end(), &body), _dirtyBodies.end());
    }
    body._pendingCreate = body._pendingTransform = body._pendingConfig = false;
    b2Body* engineBody = body._b2;
    body._b2 = nullptr;
    body._world = nullptr;
    if (engineBody != nullptr) {
        // From here on the engine's callbacks can no longer reach the PhysicsBody, which may be
        // destroyed before its engine body is.
        engineBody->GetFixtureList()->GetUserData().pointer = 0;
        engineBody->GetUserData().pointer = 0;
        if (isStepping()) {
            // The engine body stays until the step ends; it must not push or touch anything meanwhile:
            // contacts already updated in this step are left out of the solver, the others are dropped
            // by the contact filter when the engine reaches them.
            for (b2ContactEdge* edge = engineBody->GetContactList(); edge != nullptr; edge = edge->next) {
                edge->contact->SetEnabled(false);
            }
            engineBody->GetFixtureList()->Refilter();
            _doomed.push_back(engineBody);
        } else {
            _impl->world.DestroyBody(engineBody);
        }
    }
    return true;
}

void PhysicsWorld::clear() {
    // Each call takes one entry off _bodies, so the loop ends.
    while (!_bodies.empty()) {
        removeBody(*_bodies.back());
    }
}

// Must run while the world is unlocked, because Box2D creates no bodies during a step.
void PhysicsWorld::createEngineBody(PhysicsBody& body) {
    b2BodyDef def;
    def.type = engineType(body._type);
    def.position.Set(static_cast<float>(body._x / S), static_cast<float>(body._y / S));
    def.angle = static_cast<float>(body._rotation);
    def.linearVelocity.Set(static_cast<float>(body._vx / S), static_cast<float>(body._vy / S));
    def.angularVelocity = static_cast<float>(body._angularVelocity);
    def.linearDamping = static_cast<float>(_linearDrag);
    def.angularDamping = static_cast<float>(_angularDrag);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    b2Body* engineBody = _impl->world.CreateBody(&def);

    b2CircleShape circle;
    circle.m_radius = static_cast<float>(body._radius / S);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1;
    fixture.friction = static_cast<float>(DEFAULT_FRICTION);
    fixture.restitution = static_cast<float>(DEFAULT_RESTITUTION);
    fixture.isSensor = body._sensor;
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    // Box2D clones the shape, so the local circle may go out of scope.
    engineBody->CreateFixture(&fixture);
    // Has to be set before applyMass, which finds the engine body through it.
    body._b2 = engineBody;
    applyMass(body);
}

void PhysicsWorld::applyMass(PhysicsBody& body) {
    b2Body* engineBody = body._b2;
    if (body._hasMass && body._type == BodyType::Dynamic) {
        const double r = body._radius / S;
        b2MassData data;
        data.mass = static_cast<float>(body._mass);
        data.center.SetZero();
        // The moment of inertia of a solid disc: a mass of 2 with a radius of 30 units (1 metre)
        // gives 0.5 * 2 * 1 * 1 = 1.
        data.I = static_cast<float>(0.5 * body._mass * r * r);
        engineBody->SetMassData(&data);
    } else {
        // Computes the mass from the density for a dynamic body and sets it to 0 for a kinematic
        // one.
        engineBody->ResetMassData();
    }
}

// Brings an existing engine body in line with the fields, outside a step only. The velocities are
// saved first and restored last, so that changing type or mass does not alter the motion.
void PhysicsWorld::configureEngineBody(PhysicsBody& body) {
    b2Body* engineBody = body._b2;
    b2Fixture* fixture = engineBody->GetFixtureList();
    const b2Vec2 velocity = engineBody->GetLinearVelocity();
    const float spin = engineBody->GetAngularVelocity();
    if (engineBody->GetType() != engineType(body._type)) {
        engineBody->SetType(engineType(body._type));
    }
    // The cast holds because createEngineBody gives each body exactly one fixture, a circle.
    auto* circle = static_cast<b2CircleShape*>(fixture->GetShape());
    const float radius = static_cast<float>(body._radius / S);
    const bool resized = circle->m_radius != radius;
    circle->m_radius = radius;
    fixture->SetSensor(body._sensor);
    // Makes the engine ask ShouldCollide again, for present contacts as well as for pairs it
    // refused before.
    fixture->Refilter();
    // Follows the type and radius changes, since the mass data depends on both.
    applyMass(body);
    engineBody->SetLinearVelocity(velocity);
    engineBody->SetAngularVelocity(spin);
    engineBody->SetAwake(true);
    if (resized) {
        // Setting the transform again refits the shape's bounds in the broad phase, so a body that grew
        // meets what it now overlaps in the next step.
        engineBody->SetTransform(engineBody->GetPosition(), engineBody->GetAngle());
    }
}

void PhysicsWorld::afterStep() {
    for (b2Body* doomed : _doomed) {
        _impl->world.DestroyBody(doomed);
    }
    _doomed.clear();
    // Index walk: nothing can add to the list outside a step, but stay safe.
    for (std::size_t i = 0; i < _dirtyBodies.size(); ++i) {
        PhysicsBody& body = *_dirtyBodies[i];
        // Creation reads every field, so it already includes whatever else was changed during the
        // step.
        if (body._pendingCreate) {
            createEngineBody(body);
        } else {
            if (body._pendingConfig) {
                configureEngineBody(body);
            }
            if (body._pendingTransform) {
                body._b2->SetTransform(
                    b2Vec2(static_cast<float>(body._x / S), static_cast<float>(body._y / S)),
                    static_cast<float>(body._rotation));
            }
        }
        body._pendingCreate = body._pendingTransform = body._pendingConfig = false;
    }
    _dirtyBodies.clear();
    if (_listenersChanged) {
        // Closes the gaps that removeSensorBeginListener left during the step.
        _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), nullptr), _listeners.end());
        _listenersChanged = false;
    }
}

void PhysicsWorld::step(double seconds) {
    step(seconds, DEFAULT_VELOCITY_ITERATIONS, DEFAULT_POSITION_ITERATIONS);
}

void PhysicsWorld::step(double seconds, int velocityIterations, int positionIterations) {
    if (isStepping()) {
        throw std::logic_error("The physics world cannot be stepped from inside its own step.");
    }
    // Negative times count as 0, and so does NaN, because the comparison inside std::max fails for
    // it.
    seconds = std::max(0.0, seconds);
    dragKinematicBodies(seconds);
    _impl->world.Step(static_cast<float>(seconds), velocityIterations, positionIterations);
    afterStep();
}

void PhysicsWorld::dragKinematicBodies(double seconds) {
    // The engine damps dynamic bodies only; kinematic ones get the same damping of their velocity here,
    // before the step moves them with it.
    if (!(seconds > 0) || (_linearDrag == 0 && _angularDrag == 0)) {
        return;
    }
    // With a drag of 0.5 and a step of 0.5 seconds the factor is 1 / 1.25 = 0.8, so a speed of 100
    // drops to 80.
    const float linear = static_cast<float>(1 / (1 + seconds * _linearDrag));
    const float angular = static_cast<float>(1 / (1 + seconds * _angularDrag));
    for (PhysicsBody* body : _bodies) {
        b2Body* engineBody = body->_b2;
        if (engineBody != nullptr && engineBody->GetType() == b2_kinematicBody) {
            engineBody->SetLinearVelocity(linear * engineBody->GetLinearVelocity());
            engineBody->SetAngularVelocity(angular * engineBody->GetAngularVelocity());
        }
    }
}

void PhysicsWorld::addSensorBeginListener(SensorBeginListener& listener) {
    // A listener is held once however often it is added. Only its address is kept, so it must stay
    // alive until it is removed.
    if (std::find(_listeners.begin(), _listeners.end(), &listener) == _listeners.end()) {
        _listeners.push_back(&listener);
    }
}

bool PhysicsWorld::removeSensorBeginListener(SensorBeginListener& listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), &listener);
    if (it == _listeners.end()) {
        return false;
    }
    // sensorBegan may be walking the list by index; an empty slot keeps the other listeners in
    // their places, where erasing would make it skip one.
    if (isStepping()) {
        *it = nullptr;
        _listenersChanged = true;
    } else {
        _listeners.erase(it);
    }
    return true;
}

void PhysicsWorld::sensorBegan(PhysicsBody& a, PhysicsBody& b) {
    // The size and the entry are read anew each round, as a listener may add others while it is
    // called; those are reached in this same walk.
    for (std::size_t i = 0; i < _listeners.size(); ++i) {
        const SensorBeginListener* listener = _listeners[i];
        if (listener == nullptr) {
            continue;
        }
        // An earlier listener may have taken a body out, which ends the report for the remaining
        // listeners.
        if (a._world != this || b._world != this) {
            return;
        }
        const std::uint64_t first = listener->firstBit();
        const std::uint64_t second = listener->secondBit();
        // The body carrying the first bit is passed first: if a has only the second bit and b only
        // the first, the call is (b, a). When both orders match, the listener is called once, with
        // a first.
        if ((a._callbackBits & first) != 0 && (b._callbackBits & second) != 0) {
            listener->call(a, b);
        } else if ((b._callbackBits & first) != 0 && (a._callbackBits & second) != 0) {
            listener->call(b, a);
        }
    }
}

}  // namespace platform
