/*
 * Turns an explosion into damage at the moment it joins the engine, not frame by frame.
 * addToEngine fetches the two node lists and subscribes to the explosion list; each added
 * explosion then walks the target list once and compares squared distances from its view. No
 * health changes here: the results leave as messages in the battle's queue. removeFromEngine ends
 * the subscription and drops both lists.
 */
#include "game/battle/actors/systems/ExplosionSystem.h"

#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>

#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/NodeList.h"
#include "framework/geom/Point2D.h"
#include "framework/geom/Vector2D.h"
#include "framework/math/NumberHelper.h"
#include "framework/utility/MessageBuffer.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/ExplosionCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/messages/EnemyDamagedMessage.h"
#include "game/battle/actors/messages/PlayerDamagedMessage.h"
#include "game/battle/actors/systems/EnemyDamagedSystem.h"
#include "platform/physics/PhysicsBody.h"

struct ExplosionSystem::ExplosionNode : Node {
    DisplayCom* display = nullptr;
    ExplosionCom* explosion = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&ExplosionNode::display, &ExplosionNode::explosion>();
    }
};

struct ExplosionSystem::TargetNode : Node {
    BodyCom* body = nullptr;
    HealthCom* health = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&TargetNode::body, &TargetNode::health>();
    }
};

namespace {
// Throws for an index outside the table, so a bad explosionIndex stops here and does not read past
// the end of RADIUS.
double radiusOf(int index) {
    constexpr int count = static_cast<int>(std::size(ExplosionCom::RADIUS));
    if (index < 0 || index >= count)
        throw std::out_of_range("Explosion radius index " + std::to_string(index) + " is out of range");
    return ExplosionCom::RADIUS[index];
}
}  // namespace

void ExplosionSystem::addToEngine(EntityEngine* engine) {
    _explosions = engine->getNodeList<ExplosionNode>();
    _targets = engine->getNodeList<TargetNode>();
    _explosions->nodeAdded.add(this, &ExplosionSystem::onExplosion);
}

void ExplosionSystem::removeFromEngine(EntityEngine* engine) {
    // The check lets removal pass when addToEngine never ran or the lists were already dropped.
    if (_explosions)
        _explosions->nodeAdded.remove(this, &ExplosionSystem::onExplosion);
    _explosions = nullptr;
    _targets = nullptr;
    System::removeFromEngine(engine);
}

void ExplosionSystem::onExplosion(ExplosionNode* node) {
    MessageBuffer* messages = BattleServices::messages();
    if (!messages || !node->display->instance)
        return;
    const ExplosionCom& explosion = *node->explosion;
    const platform::SceneNode& view = *node->display->instance;
    const double radius = radiusOf(explosion.explosionIndex);
    const double r2 = radius * radius;

    // One pooled point serves all targets of the loop. The loop skips targets with continue and
    // never returns, so the recycle call after it is reached.
    ObjectPool& pool = *G::pool();
    auto* offset = pool.fetch<Point2D>();
    for (Node* n = _targets->head; n; n = n->next) {
        auto* target = static_cast<TargetNode*>(n);
        if (!target->body->instance)
            continue;
        offset->x = target->body->instance->x() - view.x;
        offset->y = target->body->instance->y() - view.y;
        const double d2 = Vector2D::findLengthSquared(*offset);
        // Comparing squares avoids a square root. A body exactly on the rim still passes, with a
        // falloff of 0.
        if (d2 > r2)
            continue;
        // The sine takes radians. At half the radius d2 / r2 is 0.25, so the falloff is sin(0.75),
        // about 0.68: an enemyDamage of 10 becomes ceil(6.8) = 7, and the survivor is hit because
        // 0.68 is below 0.75.
        const double falloff = std::sin(NumberHelper::clamp(1 - d2 / r2, 0, 1));
        Entity* entity = target->entity;
        if (entity->has<EnemyCom>() && explosion.enemyDamage != 0) {
            EnemyDamagedMessage* message = EnemyDamagedSystem::createMessage(entity);
            message->damage = static_cast<int>(std::ceil(explosion.enemyDamage * falloff));
            messages->enqueue(message);
        } else if (entity->has<PlayerCom>() && explosion.playerDamage != 0 && falloff < PLAYER_SAFE_FALLOFF) {
            // For the survivor the falloff decides only whether the hit lands; the damage itself
            // is not scaled by it.
            auto* message = pool.fetch<PlayerDamagedMessage>();
            message->damage = static_cast<int>(explosion.playerDamage);
            message->player = entity;
            messages->enqueue(message);
        }
    }
    pool.recycle(offset);
}
