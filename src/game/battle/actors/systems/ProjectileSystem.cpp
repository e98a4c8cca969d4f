/*
 * Projectiles end in two ways: by a sensor contact reported during the physics step, or by a
 * bounds check in update. The contact handler finds both entities through their bodies, records
 * the hit on the projectile, and queues a message instead of changing the enemy itself. The
 * listener belongs to this system while the world is given a reference to it, so it has to be
 * taken off the world before it is destroyed.
 */
#include "game/battle/actors/systems/ProjectileSystem.h"

#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/NodeList.h"
#include "framework/utility/MessageBuffer.h"
#include "game/battle/ActorServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/ProjectileCom.h"
#include "game/battle/actors/messages/EnemyDamagedMessage.h"
#include "game/battle/actors/systems/EnemyDamagedSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sound/SoundManager.h"

struct ProjectileSystem::ProjectileNode : Node {
    ProjectileCom* projectile = nullptr;
    BodyCom* body = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&ProjectileNode::projectile, &ProjectileNode::body>();
    }
};

ProjectileSystem::ProjectileSystem() = default;

ProjectileSystem::~ProjectileSystem() {
    // This covers a system destroyed while still in an engine; after removeFromEngine both
    // pointers are null and nothing is left to do.
    if (_world && _collision)
        _world->removeSensorBeginListener(*_collision);
}

void ProjectileSystem::addToEngine(EntityEngine* engine) {
    _projectiles = engine->getNodeList<ProjectileNode>();
    _projectiles->nodeAdded.add(this, &ProjectileSystem::onNodeAdded);
    // The categories are given as projectiles, then enemies, and the handler relies on its two
    // bodies arriving in that order.
    _collision = std::make_unique<platform::SensorBeginListener>(
        ActorConstants::BODY_CB_PROJECTILES, ActorConstants::BODY_CB_ENEMIES,
        [this](platform::PhysicsBody& first, platform::PhysicsBody& second) { onBulletHitEnemy(first, second); });
    _world = ActorServices::physics();
    if (_world)
        _world->addSensorBeginListener(*_collision);
}

void ProjectileSystem::removeFromEngine(EntityEngine* engine) {
    if (_projectiles)
        _projectiles->nodeAdded.remove(this, &ProjectileSystem::onNodeAdded);
    _projectiles = nullptr;
    // The world must let go of the listener before the reset below frees it.
    if (_world && _collision)
        _world->removeSensorBeginListener(*_collision);
    _world = nullptr;
    _collision.reset();
    System::removeFromEngine(engine);
}

void ProjectileSystem::onNodeAdded(ProjectileNode* node) {
    // Counting starts afresh whenever a projectile is listed, whatever the component held before.
    node->projectile->penetrationCount = 0;
}

void ProjectileSystem::update(double) {
    for (Node* n = _projectiles ? _projectiles->head : nullptr; n; n = n->next) {
        auto* node = static_cast<ProjectileNode*>(n);
        // A projectile may carry its own rectangle; the level's is used only when it has none.
        const platform::Rect& bounds =
            node->projectile->bounds ? *node->projectile->bounds : ActorConstants::LEVEL_BOUNDS;
        const platform::PhysicsBody& body = *node->body->instance;
        const double x = body.x();
        const double y = body.y();
        // Example: with x = -10 and width 100, a body at 90 stays and one at 90.5 goes.
        if (x < bounds.x || x > bounds.x + bounds.width || y < bounds.y || y > bounds.y + bounds.height)
            node->entity->destroy();
    }
}

void ProjectileSystem::onBulletHitEnemy(platform::PhysicsBody& first, platform::PhysicsBody& second) {
    // A body taken out of the world earlier in this step has no entity any more.
    auto* projectile = first.userDataAs<Entity>();
    auto* enemy = second.userDataAs<Entity>();
    if (!projectile || !enemy)
        return;
    ProjectileCom* shot = projectile->get<ProjectileCom>();
    // A sensor can begin touching the same enemy again after leaving it, so the list of hits, not
    // the contact, decides whether damage is due.
    if (!shot || !shot->data || shot->hasHit(enemy))
        return;
    shot->addHit(enemy);

    // Without a message queue no damage is reported, but the hit still counts towards penetration
    // and still sounds.
    if (MessageBuffer* messages = BattleServices::messages()) {
        EnemyDamagedMessage* message = EnemyDamagedSystem::createMessage(enemy);
        message->critical = shot->data->isCritical;
        message->damage = shot->data->damage;
        // Position and velocity are the projectile's, not the enemy's, so the message tells where
        // the shot was and which way it flew. They are read before the projectile can be destroyed
        // below.
        message->x = first.x();
        message->y = first.y();
        message->dx = first.velocityX();
        message->dy = first.velocityY();
        message->projectileType = shot->data->name;
        messages->enqueue(message);
    }

    shot->penetrationCount += 1;
    // Example: with a limit of 2 the first hit gives 1 and the shot flies on; the second gives 2
    // and ends it.
    if (shot->penetrationCount >= shot->data->penetrationLimit)
        projectile->destroy();

    G::sound()->playFx(_impactNames[_impactId]);
    // The index runs 0, 1, 0, 1 across all projectiles together, not for each one.
    _impactId = (_impactId + 1) % 2;
}
