#pragma once
// Gives the survivor what a pickup holds when the two touch, and clears the floor of pickups whenever the
// actor space changes between active and inactive (pause, resume, a wave's end, the next wave's start).
//
// A touch is heard inside the physics step (a sensor contact of a pickup's body with the survivor's).
// Every contact counts in BattleServices::pickups; one whose pickup or survivor has left already changes
// nothing else. Otherwise the pickup is marked collected, each thing it gives is handed over in this
// order, and the pickup is destroyed:
//   health  one point of health, up to the maximum, and "CollectableCollected" (also at full health; a
//           survivor without health gets nothing and hears nothing);
//   speed   a speed power-up of 1.5 for 8 s, replacing any the survivor has, and "CollectableCollected";
//   turbo   a turbo power-up of 8 s, replacing any, and "CollectableCollected";
//   nuke    a nuke explosion where the pickup lay (it plays its own sound);
//   money   25 coins for the current profile (which keeps its money within 0 to 99,999), "Money" and a
//           coin effect at the survivor;
//   weapon  the survivor's stored bundle of the weapon is equipped, and "WeaponCollected".
// Whenever a pickup leaves the engine uncollected (its lifetime ran out, it was cleared, the battle went)
// "CollectableFailed" plays.
//
// The power-ups handed over are this system's own two components, given again on every pickup of their
// kind: a second one of a kind replaces the first on the survivor (the power-up system takes the old one
// off and puts the new one on), so the power-ups never stack.
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "framework/entities/System.h"
#include "game/battle/actors/components/SpeedPowerupCom.h"
#include "game/battle/actors/components/TurboPowerupCom.h"
#include "game/battle/actors/data/TemplateType.h"
#include "platform/physics/PhysicsWorld.h"

class AbstractSpace;
class CollectableCom;
class Entity;
class NodeList;

class CollectableSystem : public System {
public:
    static constexpr int MONEY = 25;
    static constexpr double SPEED_INCREASE = 1.5;

    CollectableSystem();

    void addToEngine(EntityEngine* engine) override;
    void removeFromEngine(EntityEngine* engine) override;

private:
    struct PickupNode : Node {
        CollectableCom* collectable = nullptr;
        static const NodeFieldList& nodeFields();
    };

    void onCollectableHit(platform::PhysicsBody& pickupBody, platform::PhysicsBody& playerBody);
    void onPickupRemoved(PickupNode* node);
    void onActiveChanged(bool active);

    void handleHealthCom(Entity* player);
    void handleSpeedCom(Entity* player);
    void handleTurboCom(Entity* player);
    void handleNukeCom(double x, double y);
    void handleMoneyCom(Entity* player);
    void handleWeaponCom(TemplateType weaponType);

    platform::SensorBeginListener _collision;
    NodeList* _pickups = nullptr;
    // Where the listeners were added, to take them off again.
    platform::PhysicsWorld* _physics = nullptr;
    AbstractSpace* _space = nullptr;
    SpeedPowerupCom _speed;
    TurboPowerupCom _turbo;
};
