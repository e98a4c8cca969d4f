/*
 * Carries enemies through their spawn, hurt and dead states. Each state has its own node list,
 * picked out by a state component, so a state change made elsewhere shows up here as a node to
 * handle. Spawning enemies wait out a timer, hurt ones return to the update state at once, and
 * dead ones are turned into decals, effects and coins before they are destroyed. The gib sound is
 * shared by the whole batch and limited by lastGivTime.
 */
#include "game/battle/actors/systems/EnemyStatesSystem.h"

#include "AssetsSound.h"
#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/entities/NodeList.h"
#include "framework/math/Random.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/EnemyDeadStateCom.h"
#include "game/battle/actors/components/EnemyHurtStateCom.h"
#include "game/battle/actors/components/EnemySpawnStateCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/decals/BigBloodSplat.h"
#include "game/battle/actors/templates/decals/BigMarthaBloodSplat.h"
#include "game/battle/actors/templates/decals/RandomGibEffect.h"
#include "game/battle/actors/templates/decals/RandomMarthaGibEffect.h"
#include "game/battle/actors/templates/effects/BloodExplosion.h"
#include "game/battle/actors/templates/effects/CoinEffect.h"
#include "game/battle/actors/templates/effects/MarthaExplosionEffect.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/sound/SoundManager.h"

namespace {

struct SpawningNode : Node {
    EnemySpawnStateCom* spawn = nullptr;
    EnemyCom* enemy = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&SpawningNode::spawn, &SpawningNode::enemy>();
    }
};

// A hurt enemy is listed only if it has a body and health as well, although the walk uses nothing
// but its state machine.
struct HurtNode : Node {
    EnemyHurtStateCom* hurt = nullptr;
    EnemyCom* enemy = nullptr;
    BodyCom* body = nullptr;
    HealthCom* health = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&HurtNode::hurt, &HurtNode::enemy, &HurtNode::body, &HurtNode::health>();
    }
};

struct DeadNode : Node {
    EnemyDeadStateCom* dead = nullptr;
    EnemyCom* enemy = nullptr;
    BodyCom* body = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&DeadNode::dead, &DeadNode::enemy, &DeadNode::body>();
    }
};

constexpr int EXPLODER_GIBS = 2;
constexpr double MIN_GIBS = 1;
constexpr double MAX_GIBS = 3;
// Coins fall around the body: a few units to either side and a little below.
constexpr double COIN_SPREAD_X = 4;
constexpr double COIN_DROP_Y = 8;

}  // namespace

void EnemyStatesSystem::addToEngine(EntityEngine* engine) {
    _spawning = engine->getNodeList<SpawningNode>();
    _hurt = engine->getNodeList<HurtNode>();
    _dead = engine->getNodeList<DeadNode>();
    // Subscribed so that the spawn timer is reset on entry to the list rather than in the update.
    _spawning->nodeAdded.add(this, &EnemyStatesSystem::onSpawningAdded);
}

void EnemyStatesSystem::onSpawningAdded(Node* node) {
    // Starts the wait from zero whatever the component held before, so targetSeconds is counted
    // from the moment of listing.
    static_cast<SpawningNode*>(node)->spawn->elapsed = 0;
}

void EnemyStatesSystem::update(double time) {
    updateSpawns(time);
    updateHurts();
    updateDeads();
}

void EnemyStatesSystem::updateSpawns(double time) {
    // A node that leaves the list during the walk keeps its links until the engine's update ends.
    for (Node* n = _spawning->head; n; n = n->next) {
        auto* node = static_cast<SpawningNode*>(n);
        node->spawn->elapsed += time;
        // With targetSeconds at 0.5 and steps of 0.2, the timer reads 0.2, 0.4 and 0.6, so the
        // change comes on the third update.
        if (node->spawn->elapsed >= node->spawn->targetSeconds)
            node->enemy->state->changeState(EnemyCom::UPDATE);
    }
}

void EnemyStatesSystem::updateHurts() {
    // There is no timer for this state: an enemy stays hurt only until the next pass through here.
    // The pause between two reactions is kept by EnemyDamagedSystem.
    for (Node* n = _hurt->head; n; n = n->next)
        static_cast<HurtNode*>(n)->enemy->state->changeState(EnemyCom::UPDATE);
}

void EnemyStatesSystem::updateDeads() {
    // Noted before the walk, because the walk destroys the listed entities and the list can no
    // longer tell afterwards whether there were any.
    const bool anyDied = !_dead->empty();
    for (Node* n = _dead->head; n; n = n->next) {
        auto* node = static_cast<DeadNode*>(n);
        Factories& factories = *ActorServices::factories();
        const platform::PhysicsBody& body = *node->body->instance;
        const double x = body.x();
        const double y = body.y();
        // Debris flies against the enemy's travel: a velocity of (30, -10) gives (-30, 10) for the
        // decal, gibs and coins alike.
        const double dx = -body.velocityX();
        const double dy = -body.velocityY();
        // Exploders get their own splat, an explosion and a fixed number of gibs; other enemies
        // get the blood versions with a random number.
        if (node->dead->explode) {
            factories.createDecal(TemplateType::of<BigMarthaBloodSplat>(), x, y, dx, dy);
            factories.createExplosion(TemplateType::of<MarthaExplosionEffect>(), x, y);
            for (int i = 0; i < EXPLODER_GIBS; ++i)
                factories.createEffect(TemplateType::of<RandomMarthaGibEffect>(), x, y, dx, dy);
        } else {
            factories.createDecal(TemplateType::of<BigBloodSplat>(), x, y, dx, dy);
            factories.createEffect(TemplateType::of<BloodExplosion>(), x, y, dx, dy);
            // Drawn once ahead of the loop, so that the limit does not change between passes.
            const int gibs = static_cast<int>(Random::randomMinMax(MIN_GIBS, MAX_GIBS));
            for (int i = 0; i < gibs; ++i)
                factories.createEffect(TemplateType::of<RandomGibEffect>(), x, y, dx, dy);
        }
        // One coin effect for each unit of gold, and none for zero or less. These are effects
        // only; the payment travels in the EnemyDeadMessage, which an exploder's own detonation
        // does not send.
        const int coins = node->enemy->gold;
        for (int i = 0; i < coins; ++i) {
            // For a body at (100, 50) the coins appear between 96 and 104 across and between 50
            // and 58 down.
            const double coinX = x + Random::randomMinMax(-COIN_SPREAD_X, COIN_SPREAD_X);
            const double coinY = y + Random::randomMinMax(0, COIN_DROP_Y);
            factories.createEffect(TemplateType::of<CoinEffect>(), coinX, coinY, dx, dy);
        }
        // Comes after the last use of the node's components, and takes the enemy out of play so
        // that its death is not shown again.
        node->entity->destroy();
    }
    if (anyDied) {
        const int now = G::getTimer();
        // Several deaths in one update make a single sound, and a later batch stays silent until
        // more than the interval has passed since the last one played.
        if (now - lastGivTime > GIB_SOUND_INTERVAL_MS) {
            lastGivTime = now;
            G::sound()->playFx(AssetsSound::GIB);
        }
    }
}
