#pragma once
// Test actors and probes for the battle's systems, beside the actor-engine fixture:
//
//   BodiesInTheWorld   a probe system that does for bodies what the battle does: while an entity with a
//                      BodyCom is in the engine its body is in the physics world with the entity as its user
//                      data, so that sensor listeners find the entities of a contact.
//   TestEnemies        enemies made directly from components: a pooled entity with health, an enemy record
//                      with a state machine of "spawn", "update", "hurt" and "dead" (each state's own
//                      component), and a body of its own (kept by TestEnemies) that projectiles touch.
//   TestExplosions     an explosion entity as its template makes it (a view placed at its centre and an
//                      ExplosionCom), added to the engine: its damage is done as it joins.
//   StandInTemplates   stand-ins for templates of the registry: every create() is written down (the
//                      template's type, position and direction) and makes nothing.
//   MessageLog<T>      a processor on the battle's message buffer that keeps a copy of every message of
//                      class T handed out (one a frame).
//
//     ActorEngineFixture battle;
//     battle.startWith(BodiesInTheWorld::before<ProjectileSystem, EnemyDamagedSystem>());
//     TestEnemies enemies(battle);
//     Entity* zombie = enemies.add(100, 100, /*health*/ 20, /*gold*/ 3);
//     StandInTemplates made(battle.factories());
//     made.effect<CriticalHit>().decal<BloodSplat>();
#include <deque>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "framework/entities/EntityStateMachine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "framework/entities/System.h"
#include "framework/utility/FunctionalMessageProcessor.h"
#include "framework/utility/MessageBuffer.h"
#include "game/battle/ActorSpace.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/data/TemplateType.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/battle/support/BodiesInTheWorld.h"

class Entity;
class Factories;

namespace platform {
class PhysicsBody;
}

class TestEnemies {
public:
    static constexpr double RADIUS = 16;

    explicit TestEnemies(ActorEngineFixture& battle);
    ~TestEnemies();

    // An enemy at (x, y) in "update", added to the engine (and its body to the world with the probe).
    Entity* add(double x, double y, int health, int gold = 0);
    // The name of the enemy's current state.
    static const std::string& state(const Entity& enemy);

private:
    ActorEngineFixture& _battle;
    std::deque<EntityStateMachine> _machines;
    std::vector<std::unique_ptr<platform::PhysicsBody>> _bodies;
};

class TestExplosions {
public:
    static Entity* add(ActorEngineFixture& battle, double x, double y, double enemyDamage, double playerDamage,
                       int radiusIndex);
};

class StandInTemplates {
public:
    struct Call {
        TemplateType type;
        double x, y, dx, dy;
    };

    explicit StandInTemplates(Factories& factories) : _factories(factories) {}

    template <class T>
    StandInTemplates& effect() {
        return standIn(TemplateType::of<T>(), true);
    }
    template <class T>
    StandInTemplates& decal() {
        return standIn(TemplateType::of<T>(), false);
    }

    // The calls of one template type, in order.
    template <class T>
    std::vector<Call> of() const {
        std::vector<Call> found;
        for (const Call& call : calls)
            if (call.type == TemplateType::of<T>())
                found.push_back(call);
        return found;
    }

    std::vector<Call> calls;

private:
    StandInTemplates& standIn(TemplateType type, bool effect);
    Factories& _factories;
};

template <class T>
class MessageLog {
public:
    explicit MessageLog(MessageBuffer& buffer)
        : _buffer(buffer),
          _processor(FunctionalMessageProcessor::of<T>([this](T* message) { handed.push_back(*message); })) {
        _buffer.registerProcessor(&_processor);
    }
    ~MessageLog() { _buffer.unregisterProcessor(&_processor); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::vector<T> handed;

private:
    MessageBuffer& _buffer;
    FunctionalMessageProcessor _processor;
};
