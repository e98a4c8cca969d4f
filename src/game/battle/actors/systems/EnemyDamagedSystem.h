#pragma once
// Damage to enemies: handles the battle's EnemyDamagedMessage, one a frame as the message buffer hands
// them out. The enemy loses the damage from its health; a critical hit shows its label at the enemy.
// At 0 health or below the enemy turns "dead" (its death shows at the enemy states' next update), an
// EnemyDeadMessage with its gold is queued and the battle counts a kill. Otherwise the enemy shows a hurt
// reaction, at most one every HURT_INTERVAL_MS per enemy (the health loss stands either way): a big
// blood splat for a critical hit, else a splat thrown against the enemy's travel, and the "hurt" state.
//
// A message is dropped whole when its enemy is missing, has left the actor engine, lacks its health,
// enemy record, state machine or body, is dead already (a second lethal message counts no second kill,
// and an exploder that blew itself up is not paid for), or has gone back to its pool since the message
// was sent (createMessage() notes the enemy's use count): a late message never reaches another actor.
#include "framework/entities/System.h"
#include "game/battle/actors/systems/BattleMessageProcessor.h"

class EnemyDamagedMessage;
class Entity;

class EnemyDamagedSystem : public System {
public:
    static constexpr int HURT_INTERVAL_MS = 500;

    // A damage message about the enemy from the shared pool, not queued yet; the senders fill in the rest.
    static EnemyDamagedMessage* createMessage(Entity* enemy);

    void addToEngine(EntityEngine* engine) override;

private:
    void onEnemyDamaged(EnemyDamagedMessage* message);

    BattleMessageProcessor _processor;
};
