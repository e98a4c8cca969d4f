/*
 * Applies queued damage to enemies and decides between death and a hurt reaction. Senders obtain a
 * message from createMessage, which records the enemy's use count; onEnemyDamaged compares that
 * count before it touches any component. A lethal hit changes the state, queues the reward message
 * and raises the kill count, while a lesser one may leave a decal and enter the hurt state.
 */
#include "game/battle/actors/systems/EnemyDamagedSystem.h"

#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityStateMachine.h"
#include "framework/utility/MessageBuffer.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/ActorServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/messages/EnemyDamagedMessage.h"
#include "game/battle/actors/messages/EnemyDeadMessage.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/decals/BigBloodSplat.h"
#include "game/battle/actors/templates/decals/BloodSplat.h"
#include "game/battle/actors/templates/effects/CriticalHit.h"
#include "platform/physics/PhysicsBody.h"

EnemyDamagedMessage* EnemyDamagedSystem::createMessage(Entity* enemy) {
    auto* message = G::pool()->fetch<EnemyDamagedMessage>();
    message->enemy = enemy;
    // A count of 0 stands for no recorded use and switches off the comparison in onEnemyDamaged.
    message->enemyUseCount = enemy ? enemy->useCount : 0;
    return message;
}

void EnemyDamagedSystem::addToEngine(EntityEngine*) {
    _processor.listen<EnemyDamagedMessage>([this](EnemyDamagedMessage* message) { onEnemyDamaged(message); });
}


void EnemyDamagedSystem::onEnemyDamaged(EnemyDamagedMessage* message) {
    Entity* enemy = message->enemy;
    if (!enemy || !enemy->space)
        return;
    // An enemy noted at use count 4 and since reused at count 5 is another actor by now, so the
    // message is dropped.
    if (message->enemyUseCount != 0 && message->enemyUseCount != enemy->useCount)
        return;
    auto* health = enemy->get<HealthCom>();
    auto* record = enemy->get<EnemyCom>();
    auto* body = enemy->get<BodyCom>();
    if (!health || !record || !record->state || !body || !body->instance)
        return;
    EntityStateMachine& state = *record->state;
    // Tested before the subtraction, so further hits on a dead enemy change neither its health nor
    // the kill count.
    if (state.currentStateName() == EnemyCom::DEAD)
        return;

    health->current -= message->damage;
    const platform::PhysicsBody& at = *body->instance;
    Factories& factories = *ActorServices::factories();
    if (message->critical)
        factories.createEffect(TemplateType::of<CriticalHit>(), at.x(), at.y(), 0, 0);

    if (health->current <= 0) {
        state.changeState(EnemyCom::DEAD);
        auto* dead = G::pool()->fetch<EnemyDeadMessage>();
        dead->money = record->gold;
        BattleServices::messages()->enqueue(dead);
        BattleServices::kills += 1;
        // Leaving here keeps the hurt state below from replacing the dead state just set.
        return;
    }

    const int now = G::getTimer();
    // After a reaction at 1000 ms, a hit at 1400 ms costs health but shows nothing, while one at
    // 1500 ms reacts again.
    if (now - record->lastDamageTime < HURT_INTERVAL_MS)
        return;
    record->lastDamageTime = now;
    if (message->critical) {
        factories.createDecal(TemplateType::of<BigBloodSplat>(), at.x(), at.y(), 0, 0);
    } else {
        factories.createDecal(TemplateType::of<BloodSplat>(), at.x(), at.y(), -at.velocityX(), -at.velocityY());
    }
    state.changeState(EnemyCom::HURT);
}
