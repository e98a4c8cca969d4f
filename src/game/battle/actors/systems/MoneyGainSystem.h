#pragma once
// Coins for kills: handles the battle's EnemyDeadMessage, adding its coins to the current profile's money
// in memory (nothing is saved here). The money stays within the profile's range (0 to 99999) whatever the
// amount, a huge or a negative one included.
#include "framework/entities/System.h"
#include "game/battle/actors/systems/BattleMessageProcessor.h"

class EnemyDeadMessage;

class MoneyGainSystem : public System {
public:
    void addToEngine(EntityEngine* engine) override;

private:
    void onEnemyDead(EnemyDeadMessage* message);

    BattleMessageProcessor _processor;
};
