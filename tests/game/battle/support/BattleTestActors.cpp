#include "game/battle/support/BattleTestActors.h"

#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityState.h"
#include "framework/entities/StateComponentMapping.h"
#include "framework/entities/NodeList.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/ExplosionCom.h"
#include "game/battle/actors/components/EnemyChaseBehaviourCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/EnemyDeadStateCom.h"
#include "game/battle/actors/components/EnemyHurtStateCom.h"
#include "game/battle/actors/components/EnemySpawnStateCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/IDecalTemplate.h"
#include "game/battle/actors/templates/IEffectTemplate.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/GTestAccess.h"

// Only stores the reference, but add() and the destructor both reach for the engine, so the battle
// must have been started by then.
TestEnemies::TestEnemies(ActorEngineFixture& battle) : _battle(battle) {}
TestEnemies::~TestEnemies() {
    // The enemies still in the engine leave it (and their bodies the world) before their bodies go.
    for (Entity* entity : _battle.engine().entities()) {
        // No entity pointers are kept; an enemy is recognised by the body it carries. Entities
        // without a BodyCom, or with a body made elsewhere such as a dummy's, are left alone.
        const BodyCom* body = entity->get<BodyCom>();
        for (const std::unique_ptr<platform::PhysicsBody>& mine : _bodies) {
            if (body && body->instance == mine.get())
                entity->destroy();
        }
    }
}

Entity* TestEnemies::add(double x, double y, int health, int gold) {
    EntityEngine& engine = _battle.engine();
    Entity* enemy = engine.createPoolableEntity();

    auto* healthCom = enemy->createComponent<HealthCom>();
    HealthCom::init(healthCom, health);
    enemy->add(healthCom);

    // Each EnemyCom keeps a pointer to its machine. A deque leaves existing elements in place when
    // it grows at the end, where a vector could move them and leave those pointers dangling.
    EntityStateMachine& machine = _machines.emplace_back(enemy);
    // One component per state, the same one each time the state is entered.
    machine.createState(EnemyCom::SPAWN).add<EnemySpawnStateCom>().withSingleton();
    machine.createState(EnemyCom::UPDATE).add<EnemyChaseBehaviourCom>().withSingleton();
    machine.createState(EnemyCom::HURT).add<EnemyHurtStateCom>().withSingleton();
    machine.createState(EnemyCom::DEAD).add<EnemyDeadStateCom>().withSingleton();
    auto* record = enemy->createComponent<EnemyCom>();
    record->state = &machine;
    record->gold = gold;
    enemy->add(record);

    const platform::ShapeFilter filter{ActorConstants::BODY_MASK_ENEMIES, platform::ShapeFilter::ALL_BITS,
                                       ActorConstants::BODY_MASK_ENEMIES, platform::ShapeFilter::ALL_BITS};
    // The vector may move its unique_ptrs as it grows, but the bodies stay put, so the raw pointer
    // holds until TestEnemies is destroyed. Unlike a dummy's kinematic body, this one is dynamic
    // and can be pushed.
    platform::PhysicsBody* body =
        _bodies.emplace_back(std::make_unique<platform::PhysicsBody>(RADIUS, platform::BodyType::Dynamic)).get();
    body->setFilter(filter);
    body->addCallbackType(ActorConstants::BODY_CB_ENEMIES);
    body->setPosition(x, y);
    auto* bodyCom = enemy->createComponent<BodyCom>();
    bodyCom->instance = body;
    enemy->add(bodyCom);

    // Entered before addEntity(), so the enemy joins with its chase component already on it and
    // never passes through the spawn state.
    machine.changeState(EnemyCom::UPDATE);
    engine.addEntity(enemy);
    return enemy;
}

// Needs an entity whose EnemyCom has a state machine, as add() makes; a dummy from the fixture has
// none.
const std::string& TestEnemies::state(const Entity& enemy) {
    return enemy.get<EnemyCom>()->state->currentStateName();
}

Entity* TestExplosions::add(ActorEngineFixture& battle, double x, double y, double enemyDamage,
                            double playerDamage, int radiusIndex) {
    Entity* explosion = battle.engine().createPoolableEntity();
    auto* display = explosion->createComponent<DisplayCom>();
    display->instance = platform::SceneNode::create();
    display->instance->setPosition(static_cast<float>(x), static_cast<float>(y));
    explosion->add(display);
    // Filled in before addEntity(), because the damage is done as the entity joins; changing these
    // fields on the returned entity comes too late.
    auto* blast = explosion->createComponent<ExplosionCom>();
    blast->enemyDamage = enemyDamage;
    blast->playerDamage = playerDamage;
    blast->explosionIndex = radiusIndex;
    explosion->add(blast);
    battle.engine().addEntity(explosion);
    return explosion;
}

namespace {
// Effects and decals are made alike: create(x, y, dx, dy).
template <class Contract>
struct StandIn : Contract {
    StandIn(std::vector<StandInTemplates::Call>& calls, TemplateType type) : calls(calls), type(type) {}
    Entity* create(double x, double y, double dx, double dy) override {
        calls.push_back({type, x, y, dx, dy});
        // The caller gets null, so code under test must cope with a template that makes no entity.
        return nullptr;
    }
    std::vector<StandInTemplates::Call>& calls;
    TemplateType type;
};
}  // namespace

StandInTemplates& StandInTemplates::standIn(TemplateType type, bool effect) {
    if (effect) {
        GTestAccess::setTemplate(_factories, type, std::make_unique<StandIn<IEffectTemplate>>(calls, type));
    } else {
        GTestAccess::setTemplate(_factories, type, std::make_unique<StandIn<IDecalTemplate>>(calls, type));
    }
    return *this;
}
