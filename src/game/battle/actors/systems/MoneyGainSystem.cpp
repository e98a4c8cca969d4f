#include "game/battle/actors/systems/MoneyGainSystem.h"

#include <cstdint>

#include "G.h"
#include "framework/math/NumberHelper.h"
#include "game/battle/actors/messages/EnemyDeadMessage.h"
#include "game/persistance/SaveGameRepository.h"

void MoneyGainSystem::addToEngine(EntityEngine*) {
    _processor.listen<EnemyDeadMessage>([this](EnemyDeadMessage* message) { onEnemyDead(message); });
}


void MoneyGainSystem::onEnemyDead(EnemyDeadMessage* message) {
    ProfileData* profile = G::save() ? G::save()->profile() : nullptr;
    if (!profile)
        return;
    // Summed wide and clamped before it is stored, so that no amount can wrap the 32-bit money around.
    const std::int64_t sum = static_cast<std::int64_t>(profile->money()) + message->money;
    profile->setMoney(static_cast<std::int32_t>(
        NumberHelper::clamp(static_cast<double>(sum), ProfileData::MONEY_MIN, ProfileData::MONEY_MAX)));
}
