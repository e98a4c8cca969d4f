/*
 * Decides which enemy the survivor aims at and turns that choice into weapon state changes. Each
 * update makes two passes in a fixed order: perceivePlayers() leaves distances and vectors on the
 * enemies, then target() reads them, so swapping the two would aim with last update's values. The
 * add and remove handlers keep a pooled vector on the listed survivors and enemies, which the
 * passes overwrite in place. Results stay on the survivor's components, where CameraSourceSystem
 * picks up the squared target distance for its zoom. The reload request and the candidate list are
 * static, so instances share them.
 */
#include "game/battle/actors/systems/ActorPerceptionSystem.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "framework/geom/Point2D.h"
#include "framework/geom/Vector2D.h"
#include "framework/math/Angle.h"
#include "framework/utility/BindableNumber.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/CameraSourceCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/EnemyPerceptionCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/gcomponents/GPlayerModel.h"
#include "game/battle/actors/systems/SystemNodes.h"
#include "platform/physics/PhysicsBody.h"

namespace {
// Room for every enemy a wave can field at once, so the list does not grow in battle.
constexpr std::size_t EXPECTED_ENEMIES = 256;
}  // namespace

// nodeFields() names the members to be filled from an entity's components. A member added here but
// not there would stay null, and the passes dereference these pointers unchecked.
struct ActorPerceptionSystem::PlayerNode : Node {
    PlayerCom* player = nullptr;
    BodyCom* body = nullptr;
    WeaponCom* weapon = nullptr;
    CameraSourceCom* camera = nullptr;
    AmmoCom* ammo = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&PlayerNode::player, &PlayerNode::body, &PlayerNode::weapon,
                                 &PlayerNode::camera, &PlayerNode::ammo>();
    }
};

struct ActorPerceptionSystem::EnemyNode : Node {
    EnemyPerceptionCom* perception = nullptr;
    BodyCom* body = nullptr;
    EnemyCom* enemy = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&EnemyNode::perception, &EnemyNode::body, &EnemyNode::enemy>();
    }
};

void ActorPerceptionSystem::addToEngine(EntityEngine* engine) {
    forceReload = false;
    _legalEnemyCache.reserve(EXPECTED_ENEMIES);
    // The survivor list is fetched before the enemy handlers are attached, because onEnemyAdded()
    // reads its head.
    _players = engine->getNodeList<PlayerNode>();
    _players->nodeAdded.add(this, &ActorPerceptionSystem::onPlayerAdded);
    _players->nodeRemoved.add(this, &ActorPerceptionSystem::onPlayerRemoved);
    _enemies = engine->getNodeList<EnemyNode>();
    _enemies->nodeAdded.add(this, &ActorPerceptionSystem::onEnemyAdded);
    _enemies->nodeRemoved.add(this, &ActorPerceptionSystem::onEnemyRemoved);
}

void ActorPerceptionSystem::onPlayerAdded(PlayerNode* node) {
    node->player->_vectorToEnemy = G::pool()->fetch<Point2D>();
}

void ActorPerceptionSystem::onPlayerRemoved(PlayerNode* node) {
    if (node->player->_vectorToEnemy)
        G::pool()->recycle(node->player->_vectorToEnemy);
    // The point may be handed to another user once it is back in the pool, so the component must
    // not keep pointing at it.
    node->player->_vectorToEnemy = nullptr;
}

void ActorPerceptionSystem::onEnemyAdded(EnemyNode* node) {
    // Fetched before the checks below, so that an enemy listed without a survivor or a body still
    // has a vector for perceivePlayers() to fill later.
    Point2D* toPlayer = G::pool()->fetch<Point2D>();
    node->perception->_vectorToPlayer = toPlayer;
    // The first survivor in the list, not the nearest; the next update's pass measures them all.
    const auto* player = static_cast<const PlayerNode*>(_players->head);
    const platform::PhysicsBody* body = node->body->instance;
    if (!player || !body || !player->body->instance)
        return;
    toPlayer->x = player->body->instance->x() - body->x();
    toPlayer->y = player->body->instance->y() - body->y();
    // Angle of the line from enemy to survivor, in radians: a survivor 10 units away along +y
    // gives atan2(10, 0), about 1.571. The body and the bindable rotation both get this value so
    // that they agree.
    const double facing = std::atan2(toPlayer->y, toPlayer->x);
    node->body->instance->setRotation(facing);
    if (node->enemy->rotation)
        node->enemy->rotation->setValue(facing);
}

void ActorPerceptionSystem::onEnemyRemoved(EnemyNode* node) {
    if (node->perception->_vectorToPlayer)
        G::pool()->recycle(node->perception->_vectorToPlayer);
    node->perception->_vectorToPlayer = nullptr;
}

void ActorPerceptionSystem::update(double) {
    perceivePlayers();
    forEachNode<PlayerNode>(_players, [this](PlayerNode& node) { target(node); });
}

void ActorPerceptionSystem::perceivePlayers() {
    forEachNode<EnemyNode>(_enemies, [this](EnemyNode& enemy) {
        EnemyPerceptionCom& perception = *enemy.perception;
        // Cleared before the body check, so an enemy that has lost its body does not keep naming
        // an old survivor.
        perception._player = nullptr;
        const platform::PhysicsBody* body = enemy.body->instance;
        if (!body)
            return;
        const PlayerNode* nearest = nullptr;
        double nearestDist2 = 0;
        forEachNode<PlayerNode>(_players, [&](const PlayerNode& player) {
            const platform::PhysicsBody* playerBody = player.body->instance;
            if (!playerBody)
                return;
            const double dx = playerBody->x() - body->x();
            const double dy = playerBody->y() - body->y();
            const double dist2 = dx * dx + dy * dy;
            // The strict comparison keeps the first of equally near survivors. Squared distances
            // order the same way as real ones and spare a square root.
            if (!nearest || dist2 < nearestDist2) {
                nearest = &player;
                nearestDist2 = dist2;
            }
        });
        if (!nearest)
            return;
        perception._dist2ToPlayer = nearestDist2;
        perception._player = nearest->entity;
        if (perception._vectorToPlayer) {
            // Points from the enemy to the survivor; target() reverses it for the survivor's aim.
            perception._vectorToPlayer->x = nearest->body->instance->x() - body->x();
            perception._vectorToPlayer->y = nearest->body->instance->y() - body->y();
        }
    });
}

void ActorPerceptionSystem::target(PlayerNode& node) {
    PlayerCom& player = *node.player;
    platform::PhysicsBody* body = node.body->instance;
    const WeaponData* weapon = node.weapon->data.get();
    EntityStateMachine* state = node.weapon->state;
    // Leaving here also keeps a pending reload request for a later update, since the request is
    // consumed further down.
    if (!body || !weapon || !state)
        return;
    player._closestEnemy = nullptr;
    player._dist2ToEnemy = 0;

    // The enemies within range by their present distance.
    const double range2 = static_cast<double>(weapon->range) * weapon->range;
    _legalEnemyCache.clear();
    forEachNode<EnemyNode>(_enemies, [range2](EnemyNode& enemy) {
        // Both sides are squared: a range of 100 admits distances up to 10000. An enemy without a
        // body still holds an old distance and can pass, which is why the next loop checks the
        // body again.
        if (enemy.perception->_dist2ToPlayer <= range2)
            _legalEnemyCache.push_back(&enemy);
    });

    // The one nearest to where the survivor is going; the later of equally near ones.
    Point2D* predicted = G::pool()->fetch<Point2D>();
    // Example: a survivor at x = 0 moving at 200 per second is expected at x = 50. Of enemies at x
    // = -40 and x = 60, both in range, the second wins with a squared distance of 100 against
    // 8100, although the first is nearer now.
    predicted->x = body->x() + body->velocityX() * PREDICTION_SECONDS;
    predicted->y = body->y() + body->velocityY() * PREDICTION_SECONDS;
    const EnemyNode* chosen = nullptr;
    double chosenDist2 = 0;
    for (const EnemyNode* enemy : _legalEnemyCache) {
        const platform::PhysicsBody* enemyBody = enemy->body->instance;
        if (!enemyBody)
            continue;
        const double dx = enemyBody->x() - predicted->x;
        const double dy = enemyBody->y() - predicted->y;
        const double dist2 = dx * dx + dy * dy;
        if (!chosen || dist2 <= chosenDist2) {
            chosen = enemy;
            chosenDist2 = dist2;
        }
    }
    G::pool()->recycle(predicted);
    // Emptied again at once, so that no enemy that leaves before the next update stays listed.
    _legalEnemyCache.clear();

    // Reset before the outcome is known, so the paths that return early below leave no result of
    // the previous update behind.
    player._isEnemyInsideAttackCone = false;
    node.camera->enableRotationBias = false;

    // The flag is shared, so the first survivor to get this far consumes it. Handling it before
    // the target check lets a reload start with no enemy in range.
    if (forceReload) {
        forceReload = false;
        if (state->currentStateName() != WeaponCom::STATE_RELOAD && node.ammo->remaining != weapon->magSize)
            state->changeState(WeaponCom::STATE_RELOAD);
    }

    if (!chosen) {
        if (player.model)
            player.model->isInRange.setValue(false);
        return;
    }
    if (player.model)
        player.model->isInRange.setValue(true);
    node.camera->enableRotationBias = true;
    player._closestEnemy = chosen->entity;
    Point2D* toEnemy = player._vectorToEnemy;
    const Point2D* toPlayer = chosen->perception->_vectorToPlayer;
    if (toEnemy && toPlayer) {
        // The stored vector runs from enemy to survivor, so its negation points at the enemy.
        // Normalising it makes the dot product with the facing, also of length 1, the cosine of
        // the angle between them: (-30, -40) becomes (30, 40), then (0.6, 0.8).
        toEnemy->x = -toPlayer->x;
        toEnemy->y = -toPlayer->y;
        Vector2D::normalise(*toEnemy, *toEnemy);
    }
    player._dist2ToEnemy = chosen->perception->_dist2ToPlayer;
    if (!toEnemy)
        return;

    // The aim: the angle between the facing and the target, against the weapon's cone. The cosine is
    // kept within [-1, 1] so that a target straight ahead gives an angle of 0 rather than no angle.
    const double facingX = std::cos(body->rotation());
    const double facingY = std::sin(body->rotation());
    const double cosine = std::clamp(toEnemy->x * facingX + toEnemy->y * facingY, -1.0, 1.0);
    const double aim = std::acos(cosine);
    // Higher accuracy narrows the cone: 0 allows 45 degrees to either side, 0.5 allows 22.5. With
    // a facing of 0 and a target direction of (0.6, 0.8) the angle is about 53 degrees, outside
    // even the widest cone.
    const bool inside = aim <= (1 - weapon->accuracy) * CONE_DEGREES * Angle::DEGREE_TO_RADIAN;
    player._isEnemyInsideAttackCone = inside;
    // Written whether or not the target is inside the cone, so the heading already points at an
    // enemy that cannot be attacked yet.
    if (player._heading) {
        player._heading->x = toEnemy->x;
        player._heading->y = toEnemy->y;
    }
    // Read only now because the reload request above may have changed the state; a reload just
    // begun must not be replaced by an attack.
    const std::string& current = state->currentStateName();
    if (inside && node.ammo->remaining > 0 && current != WeaponCom::STATE_ATTACK &&
        current != WeaponCom::STATE_RELOAD)
        state->changeState(WeaponCom::STATE_ATTACK);
}
