/*
 * Steers each chaser by setting its body's velocity straight at the player and easing its rotation
 * toward that heading. The direction comes ready-made from the perception component, so perception
 * must be filled in before this update for the heading to be current. The resulting body rotation
 * is then passed on to the enemy's bindable rotation.
 */
#include "game/battle/actors/systems/EnemyChaseBehaviourSystem.h"

#include "G.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/NodeList.h"
#include "framework/geom/Point2D.h"
#include "framework/geom/Vector2D.h"
#include "framework/math/Angle.h"
#include "framework/utility/BindableNumber.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/EnemyChaseBehaviourCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/EnemyPerceptionCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "platform/physics/PhysicsBody.h"

namespace {

struct ChaserNode : Node {
    EnemyCom* enemy = nullptr;
    EnemyPerceptionCom* perception = nullptr;
    BodyCom* body = nullptr;
    EnemyChaseBehaviourCom* chase = nullptr;
    HealthCom* health = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&ChaserNode::enemy, &ChaserNode::perception, &ChaserNode::body,
                                 &ChaserNode::chase, &ChaserNode::health>();
    }
};

}  // namespace

void EnemyChaseBehaviourSystem::addToEngine(EntityEngine* engine) {
    _chasers = engine->getNodeList<ChaserNode>();
}

void EnemyChaseBehaviourSystem::update(double time) {
    if (!PlayerDamagedSystem::isAlive)
        return;
    for (Node* n = _chasers->head; n; n = n->next) {
        auto* node = static_cast<ChaserNode*>(n);
        const EnemyPerceptionCom& perception = *node->perception;
        // Both pointers are tested because the vector is dereferenced below; skipping leaves
        // velocity and rotation untouched.
        if (!perception._player || !perception._vectorToPlayer)
            continue;
        double speed = node->chase->movementSpeed;
        // With a maximum health of 10 and 2 left, 2 is below 3, so a movementSpeed of 100 becomes
        // 75.
        if (node->health->current < node->health->max * WOUNDED_HEALTH)
            speed *= WOUNDED_SPEED;

        // A pooled scratch vector, which must not be recycled until the angle has been taken from
        // it below.
        Point2D* velocity = G::pool()->fetch<Point2D>();
        Vector2D::normalise(*perception._vectorToPlayer, *velocity);
        Point2D::scale(*velocity, speed);
        platform::PhysicsBody& body = *node->body->instance;
        body.setVelocity(velocity->x, velocity->y);

        const double diff = Angle::wrapRadian(Vector2D::vectorToRadians(*velocity) - body.rotation());
        // A difference of 0.5 rad with a time of 0.02 and a rotationMulti of 5 turns the body by
        // 0.05 rad, so the turn slows as it nears the heading.
        body.setRotation(body.rotation() + diff * time * node->chase->rotationMulti);
        G::pool()->recycle(velocity);

        if (node->enemy->rotation)
            node->enemy->rotation->setValue(body.rotation());
    }
}
