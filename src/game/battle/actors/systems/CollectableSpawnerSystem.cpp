/*
 * Times the pickups of a running wave and picks which one appears. update() advances the spawners'
 * clocks, and a clock that runs out calls spawn(), which asks choose() for a table index and
 * places that pickup around the survivor. choose() walks the weights and rules side by side, using
 * the total summed in addToEngine(). The wave director steers the timing from outside: its data
 * gates the clocks, and its wave start signal resets the intervals.
 */
#include "game/battle/actors/systems/CollectableSpawnerSystem.h"

#include <cmath>

#include "AssetsSound.h"
#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/geom/Point2D.h"
#include "framework/math/Angle.h"
#include "framework/math/Random.h"
#include "framework/utility/Functional.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/ActorServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/CollectableSpawnerCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/collectables/HealthCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/MoneyCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/NukeCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/PistolCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/RifleCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/ShotgunCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/SpeedCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/TurboCollectableTemplate.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "game/battle/actors/templates/weapons/Rifle.h"
#include "game/battle/actors/templates/weapons/Shotgun.h"
#include "game/battle/waves/WaveManager.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/sound/SoundManager.h"

namespace {
// From this share of the battle's waves on, pickups come twice as often.
constexpr double LATE_BATTLE = 0.5;
constexpr double LATE_INTERVAL_FACTOR = 0.5;
// Applied to minSpawnTime, not to the old maximum, so repeating it at each later wave gives the
// same value instead of shrinking further.
constexpr double LATE_MAX_FACTOR = 1.5;
constexpr double COIN_TOSS = 0.5;

// A survivor without a weapon or weapon data counts as holding nothing, so all three weapon rules
// then pass.
bool isHolding(Entity* player, const char* weaponName) {
    const WeaponCom* weapon = player->get<WeaponCom>();
    return weapon && weapon->data && weapon->data->name == weaponName;
}
}  // namespace

// One index serves this table, chances and rules alike, so an entry must be added, moved or
// removed in all three at the same place, and TABLE_SIZE adjusted.
const std::array<TemplateType, CollectableSpawnerSystem::TABLE_SIZE> CollectableSpawnerSystem::collectables =
    {
        TemplateType::of<HealthCollectableTemplate>(),  TemplateType::of<PistolCollectableTemplate>(),
        TemplateType::of<ShotgunCollectableTemplate>(), TemplateType::of<RifleCollectableTemplate>(),
        TemplateType::of<NukeCollectableTemplate>(),    TemplateType::of<SpeedCollectableTemplate>(),
        TemplateType::of<TurboCollectableTemplate>(),   TemplateType::of<MoneyCollectableTemplate>(),
};

// Relative weights, not probabilities: they are measured against their sum, so health is drawn
// first in 0.25 / 1.65, about 15 percent of cases. Entries behind one whose rule fails gain its
// share.
const std::array<double, CollectableSpawnerSystem::TABLE_SIZE> CollectableSpawnerSystem::chances = {
    0.25, 0.1, 0.3, 0.3, 0.15, 0.1, 0.15, 0.3,
};

// At least one entry must keep a rule that cannot fail, since choose() has no other way to end its
// loop.
const std::array<CollectableSpawnerSystem::Rule, CollectableSpawnerSystem::TABLE_SIZE>
    CollectableSpawnerSystem::rules = {
        &HEALTH_RULE,  &PISTOL_RULE,  &SHOTGUN_RULE, &RIFLE_RULE,
        &DEFAULT_RULE, &DEFAULT_RULE, &DEFAULT_RULE, &CHANCE_RULE,
};

const NodeFieldList& CollectableSpawnerSystem::SpawnerNode::nodeFields() {
    return NodeFieldList::of<&SpawnerNode::spawner>();
}

const NodeFieldList& CollectableSpawnerSystem::PlayerNode::nodeFields() {
    return NodeFieldList::of<&PlayerNode::player, &PlayerNode::body, &PlayerNode::weapon,
                             &PlayerNode::health>();
}

// A survivor with no health component gets no health pickup.
bool CollectableSpawnerSystem::HEALTH_RULE(Entity* player) {
    const HealthCom* health = player->get<HealthCom>();
    return health && health->current != health->max;
}

bool CollectableSpawnerSystem::PISTOL_RULE(Entity* player) {
    return !isHolding(player, Pistol::NAME);
}

bool CollectableSpawnerSystem::SHOTGUN_RULE(Entity* player) {
    return !isHolding(player, Shotgun::NAME);
}

bool CollectableSpawnerSystem::RIFLE_RULE(Entity* player) {
    return !isHolding(player, Rifle::NAME);
}

bool CollectableSpawnerSystem::DEFAULT_RULE(Entity*) {
    return true;
}

bool CollectableSpawnerSystem::CHANCE_RULE(Entity*) {
    return Random::next() < COIN_TOSS;
}

void CollectableSpawnerSystem::addToEngine(EntityEngine* engine) {
    _players = engine->getNodeList<PlayerNode>();
    _spawners = engine->getNodeList<SpawnerNode>();
    _spawners->nodeAdded.add(this, &CollectableSpawnerSystem::onSpawnerAdded);
    // The battle sets its wave director before the actor space starts; a space without one places no
    // pickups.
    _waves = BattleServices::waves();
    if (_waves)
        _waves->onWaveStarted.add(this, &CollectableSpawnerSystem::onWaveStarted);
    // Summed in the same table order as choose() adds the weights, so both meet the same rounding
    // and the running sum can reach the largest draw.
    _total = Functional::aggregate(chances, [](double chance) { return chance; });
}

void CollectableSpawnerSystem::removeFromEngine(EntityEngine*) {
    // The kept pointer is only compared here; a director that the battle has since replaced or
    // dropped is not called.
    if (_waves && _waves == BattleServices::waves())
        _waves->onWaveStarted.remove(this, &CollectableSpawnerSystem::onWaveStarted);
    _waves = nullptr;
}

void CollectableSpawnerSystem::onSpawnerAdded(SpawnerNode* node) {
    CollectableSpawnerCom& spawner = *node->spawner;
    spawner.currentInterval = Random::randomMinMax(spawner.minSpawnTime, spawner.maxSpawnTime);
}

void CollectableSpawnerSystem::onWaveStarted(WaveManager* waves) {
    const bool late = waves->data().percent() >= LATE_BATTLE;
    for (Node* node = _spawners->head; node; node = node->next) {
        CollectableSpawnerCom& spawner = *static_cast<SpawnerNode*>(node)->spawner;
        // The elapsed count is left alone, so time carried over from the last wave shortens the
        // wait. Example for the late battle with times 10 to 20: the interval becomes 20 * 0.5 =
        // 10 and the maximum 10 * 1.5 = 15; at the next wave the interval is 15 * 0.5 = 7.5 and
        // the maximum stays 15.
        spawner.currentInterval = spawner.maxSpawnTime;
        if (late) {
            spawner.currentInterval *= LATE_INTERVAL_FACTOR;
            spawner.maxSpawnTime = spawner.minSpawnTime * LATE_MAX_FACTOR;
        }
    }
}

void CollectableSpawnerSystem::update(double time) {
    const auto* player = static_cast<const PlayerNode*>(_players->head);
    const WaveManager* waves = BattleServices::waves();
    // Returns before any clock advances, which is what makes the spawners stand still outside the
    // spawning phase.
    if (!player || !waves || !waves->data().isSpawningEnemies)
        return;
    for (Node* node = _spawners->head; node; node = node->next) {
        CollectableSpawnerCom& spawner = *static_cast<SpawnerNode*>(node)->spawner;
        spawner.elapsed += time;
        if (spawner.elapsed >= spawner.currentInterval) {
            // Time beyond the interval is dropped rather than carried on, so a long frame yields
            // one pickup per spawner at most.
            spawner.elapsed = 0;
            spawner.currentInterval = Random::randomMinMax(spawner.minSpawnTime, spawner.maxSpawnTime);
            spawn(*player);
        }
    }
}

std::size_t CollectableSpawnerSystem::choose(Entity* player) const {
    const double r = Random::next() * _total;
    double sum = 0;
    // r is below the total, so the sum reaches it within the first round, and the entries whose rule
    // always holds end the walk at the latest in the second.
    for (std::size_t i = 0;; i = (i + 1) % TABLE_SIZE) {
        // The sum stops growing once it has reached r, and from there only the rules decide.
        // Example: r = 0.5 passes 0.25 and 0.35 and stops at 0.65, the shotgun. If the survivor
        // holds one, the rifle is asked next with the sum still 0.65. With r = 1.5 the walk stops
        // at money, and a failed toss wraps round to health.
        if (sum < r)
            sum += chances[i];
        if (sum >= r && rules[i](player))
            return i;
    }
}

void CollectableSpawnerSystem::spawn(const PlayerNode& player) {
    // Chosen before the angle is drawn; swapping the two would change which random values each
    // receives.
    const TemplateType chosen = collectables[choose(player.entity)];
    const double angle = Random::next() * Angle::TWO_PI;
    const platform::PhysicsBody& body = *player.body->instance;
    Point2D* spot = G::pool()->fetch<Point2D>();
    // Cosine and sine of one angle keep the spot on a circle around the body: angle 0 gives x +
    // 150, a quarter turn gives y + 150. The point is borrowed for this call only and goes back to
    // the pool below.
    spot->x = body.x() + std::cos(angle) * SPAWN_DISTANCE;
    spot->y = body.y() + std::sin(angle) * SPAWN_DISTANCE;
    ActorServices::factories()->createCollectable(chosen, spot->x, spot->y);
    G::pool()->recycle(spot);
    G::sound()->playFx(AssetsSound::COLLECTABLESPAWNED);
}
