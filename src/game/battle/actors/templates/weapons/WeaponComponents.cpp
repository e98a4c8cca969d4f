/*
 * Binds a weapon's state machine to its player and equips that player with the weapon. The
 * constructor registers the three states without entering one. equip() resets the timer and
 * magazine before adding the components, then starts the machine in idle.
 */
#include "game/battle/actors/templates/weapons/WeaponComponents.h"

#include "framework/entities/Entity.h"
#include "framework/entities/EntityState.h"
#include "framework/entities/StateComponentMapping.h"
#include "game/battle/actors/components/WeaponAttackStateCom.h"
#include "game/battle/actors/components/WeaponIdleStateCom.h"
#include "game/battle/actors/components/WeaponReloadStateCom.h"

WeaponComponents::WeaponComponents(Entity* player)
    : player(player), _state(std::make_unique<EntityStateMachine>(player)) {
    _state->createState(WeaponCom::STATE_IDLE).add<WeaponIdleStateCom>().withSingleton();
    _state->createState(WeaponCom::STATE_ATTACK).add<WeaponAttackStateCom>().withSingleton();
    _state->createState(WeaponCom::STATE_RELOAD).add<WeaponReloadStateCom>().withSingleton();
    weapon.state = _state.get();
}

void WeaponComponents::equip() {
    firerate.elapsed = 0;
    firerate.delta = 0;
    // weapon.data must be set by now, since the magazine size is read through it.
    ammo.remaining = weapon.data->magSize;
    // The player gets pointers to this bundle's own members, so the bundle must outlive their use.
    player->add(&weapon);
    player->add(&firerate);
    player->add(&ammo);
    weapon.state->changeState(WeaponCom::STATE_IDLE);
}
