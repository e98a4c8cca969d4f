/*
 * Builds enemies for tests component by component and drives them through their state machines.
 * make() turns a Kind into an entity whose states hold the behaviour that Kind asks for, add()
 * also puts it into the engine, and aimAt() writes the perception values by hand. The machines,
 * vectors and rotations are owned by this object while the components hold bare pointers to them,
 * so an enemy must not be used after its EnemyBattle is gone. The probes exist only once start()
 * has run.
 */
#include "game/battle/support/EnemyBattle.h"

#include "app/BodyPool.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityState.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/entities/StateComponentMapping.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/EnemyAttackWhenCloseCom.h"
#include "game/battle/actors/components/EnemyChaseBehaviourCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/EnemyDeadStateCom.h"
#include "game/battle/actors/components/EnemyDieWhenCloseCom.h"
#include "game/battle/actors/components/EnemyHurtStateCom.h"
#include "game/battle/actors/components/EnemyPerceptionCom.h"
#include "game/battle/actors/components/EnemySpawnStateCom.h"
#include "game/battle/actors/components/EnemySpawnerBehaviourCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/templates/decals/BigBloodSplat.h"
#include "game/battle/actors/templates/decals/BigMarthaBloodSplat.h"
#include "game/battle/actors/templates/decals/BloodSplat.h"
#include "game/battle/actors/templates/decals/RandomGibEffect.h"
#include "game/battle/actors/templates/decals/RandomMarthaGibEffect.h"
#include "game/battle/actors/templates/effects/BloodExplosion.h"
#include "game/battle/actors/templates/effects/CoinEffect.h"
#include "game/battle/actors/templates/effects/MarthaExplosionEffect.h"
#include "game/battle/actors/templates/effects/NukeExplosionEffect.h"
#include "game/battle/actors/templates/effects/SporeSpawnEffect.h"
#include "game/battle/actors/templates/effects/WaveEnded.h"
#include "game/battle/actors/templates/enemies/Zombie.h"
#include "platform/physics/PhysicsBody.h"

// Leaves chases at its default of true, so with bites off make() takes the branch that adds
// EnemyDieWhenCloseCom with this range2.
EnemyBattle::Kind EnemyBattle::exploderKind() {
    Kind kind;
    kind.health = 30;
    kind.gold = 6;
    kind.radius = 12;
    kind.speed = 75;
    kind.turn = 2;
    kind.bites = false;
    kind.range2 = 2500;
    kind.explodes = true;
    return kind;
}

// With chases off, speed, turn and range2 keep their defaults but make() does not read them; the
// radius stays 8.
EnemyBattle::Kind EnemyBattle::spawnerKind() {
    Kind kind;
    kind.health = 100;
    kind.gold = 14;
    kind.chases = false;
    kind.bites = false;
    kind.spawns = true;
    return kind;
}

EnemyBattle::EnemyBattle(int seed) : fixture(seed) {}

// Defined here because the header only forward-declares EntityStateMachine, and deleting the
// machines held by unique_ptr needs the complete type.
EnemyBattle::~EnemyBattle() = default;

void EnemyBattle::installProbes() {
    _probes = std::make_unique<TemplateProbes>(fixture.factories());
    _probes->watch<BigBloodSplat, BigMarthaBloodSplat, BloodSplat, BloodExplosion, RandomGibEffect,
                   RandomMarthaGibEffect, CoinEffect, MarthaExplosionEffect, NukeExplosionEffect, WaveEnded,
                   SporeSpawnEffect>();
    // The maker calls make() and not add(), because the registry adds the returned entity to the
    // engine itself.
    _probes->enemy<Zombie>([this](double x, double y) { return make(walkerKind(), x, y); });
}

// Adds health, body and perception to the entity directly, then builds the machine with its four
// states, and last the EnemyCom that ties machine and rotation to the entity. state() and
// changeState() reach the machine through that EnemyCom.
Entity* EnemyBattle::make(const Kind& kind, double x, double y) {
    Entity* enemy = ActorServices::engine()->createPoolableEntity();
    auto* health = enemy->createComponent<HealthCom>();
    HealthCom::init(health, kind.health);
    enemy->add(health);

    platform::ShapeFilter filter;
    filter.collisionGroup = ActorConstants::BODY_MASK_ENEMIES;
    filter.sensorGroup = ActorConstants::BODY_MASK_ENEMIES;
    platform::PhysicsBody* instance = BodyPool::createBody(
        kind.radius, filter, &ActorConstants::BODY_CB_ENEMIES, false, platform::BodyType::Dynamic);
    instance->setPosition(x, y);
    auto* body = enemy->createComponent<BodyCom>();
    body->instance = instance;
    enemy->add(body);
    enemy->add(enemy->createComponent<EnemyPerceptionCom>());

    // Held by unique_ptr so that the machine keeps its address when the vector grows;
    // record->state below points at it for the enemy's whole life.
    _machines.push_back(std::make_unique<EntityStateMachine>(enemy));
    EntityStateMachine& machine = *_machines.back();
    auto* spawn = enemy->createComponent<EnemySpawnStateCom>();
    spawn->targetSeconds = ActorConstants::DEFAULT_ENEMY_SPAWN_SECONDS;
    machine.createState(EnemyCom::SPAWN).add<EnemySpawnStateCom>().withInstance(spawn);

    // A walker gets chase and bite here, an exploder chase and fuse, a spawner only the spawner
    // component.
    EntityState& update = machine.createState(EnemyCom::UPDATE);
    if (kind.chases) {
        auto* chase = enemy->createComponent<EnemyChaseBehaviourCom>();
        chase->movementSpeed = kind.speed;
        chase->rotationMulti = kind.turn;
        update.add<EnemyChaseBehaviourCom>().withInstance(chase);
        // Read only for kinds that chase: with chases false, neither the bite nor the fuse is
        // added, whatever bites says.
        if (kind.bites) {
            auto* bite = enemy->createComponent<EnemyAttackWhenCloseCom>();
            bite->attackDamage = 1;
            // A squared distance, like _dist2ToPlayer: the walker's 1024 is 32 units, the
            // exploder's 2500 is 50.
            bite->attackRange2 = kind.range2;
            update.add<EnemyAttackWhenCloseCom>().withInstance(bite);
        } else {
            auto* fuse = enemy->createComponent<EnemyDieWhenCloseCom>();
            fuse->attackRange2 = kind.range2;
            update.add<EnemyDieWhenCloseCom>().withInstance(fuse);
        }
    }
    if (kind.spawns) {
        auto* spawner = enemy->createComponent<EnemySpawnerBehaviourCom>();
        spawner->currentInterval = 5;
        spawner->enemyTypes.push_back(TemplateType::of<Zombie>());
        spawner->percents.push_back(1);
        update.add<EnemySpawnerBehaviourCom>().withInstance(spawner);
    }
    machine.createState(EnemyCom::HURT).add<EnemyHurtStateCom>().withSingleton();
    // The explode flag has to sit on a particular component, so an exploding kind brings its own
    // instance; the others need no setting.
    if (kind.explodes) {
        auto* dead = enemy->createComponent<EnemyDeadStateCom>();
        dead->explode = true;
        machine.createState(EnemyCom::DEAD).add<EnemyDeadStateCom>().withInstance(dead);
    } else {
        machine.createState(EnemyCom::DEAD).add<EnemyDeadStateCom>().withSingleton();
    }
    // Entered only after all four states exist, and before the entity can reach the engine.
    machine.changeState(EnemyCom::SPAWN);

    auto* record = enemy->createComponent<EnemyCom>();
    record->gold = kind.gold;
    record->state = &machine;
    // A deque keeps its elements in place when it grows at the end, so rotation pointers given to
    // earlier enemies stay valid.
    _rotations.emplace_back();
    record->rotation = &_rotations.back();
    enemy->add(record);
    return enemy;
}

Entity* EnemyBattle::add(const Kind& kind, double x, double y) {
    Entity* enemy = make(kind, x, y);
    ActorServices::engine()->addEntity(enemy);
    return enemy;
}

void EnemyBattle::aimAt(Entity* enemy, Entity* player, double x, double y) {
    auto* perception = enemy->get<EnemyPerceptionCom>();
    const platform::PhysicsBody& body = *enemy->get<BodyCom>()->instance;
    // The vector is allocated once per perception component and overwritten by later calls, so
    // aiming again each frame does not grow _vectors.
    if (!perception->_vectorToPlayer) {
        _vectors.emplace_back();
        perception->_vectorToPlayer = &_vectors.back();
    }
    perception->_player = player;
    perception->_vectorToPlayer->x = x - body.x();
    perception->_vectorToPlayer->y = y - body.y();
    // Must follow the vector's update. An enemy at (100, 100) aimed at (200, 100) gets the vector
    // (100, 0) and 10000 here.
    perception->_dist2ToPlayer = perception->_vectorToPlayer->x * perception->_vectorToPlayer->x +
                                 perception->_vectorToPlayer->y * perception->_vectorToPlayer->y;
}

void EnemyBattle::aimAt(Entity* enemy, Entity* player) {
    const platform::PhysicsBody& body = *player->get<BodyCom>()->instance;
    aimAt(enemy, player, body.x(), body.y());
}

const std::string& EnemyBattle::state(Entity* enemy) {
    return enemy->get<EnemyCom>()->state->currentStateName();
}

void EnemyBattle::changeState(Entity* enemy, const char* name) {
    enemy->get<EnemyCom>()->state->changeState(name);
}
