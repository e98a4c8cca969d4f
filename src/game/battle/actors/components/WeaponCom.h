/*
 * Ties a weapon's shared statistics to the state machine that runs it and to the lists its shots
 * are made from. The state names are plain constants, while the other members belong to the weapon
 * now held and are emptied by recycle().
 */
#pragma once
// The equipped weapon: its statistics, state machine and one record and projectile template per muzzle.
#include <memory>
#include <vector>

#include "framework/utility/IPoolable.h"
#include "game/battle/actors/data/ProjectileData.h"
#include "game/battle/actors/data/TemplateType.h"
#include "game/battle/actors/data/WeaponData.h"

class EntityStateMachine;

class WeaponCom : public IPoolable {
public:
    static constexpr const char* STATE_IDLE = "idle";
    static constexpr const char* STATE_ATTACK = "attack";
    static constexpr const char* STATE_RELOAD = "reload";

    std::shared_ptr<WeaponData> data = nullptr;
    EntityStateMachine* state = nullptr;
    std::vector<ProjectileData> projDatas;
    std::vector<TemplateType> projFactories;

    void recycle() override {
        // Gives up this reference only; the statistics live on while another holder shares them.
        data = nullptr;
        state = nullptr;
        projDatas.clear();
        projFactories.clear();
    }
};
