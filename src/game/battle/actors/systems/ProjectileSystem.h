#pragma once
// The battle's shots in flight. A projectile whose sensor begins to touch an enemy during the physics step
// queues an EnemyDamagedMessage with the damage and critical flag of the shot that fired it and plays an
// impact sound ("ImpactFlesh0" and "ImpactFlesh1" in turn, from "ImpactFlesh0" in each battle); each
// projectile damages an enemy once and goes when its hits reach its penetration limit (a limit of 0 or 1
// ends it at the first hit). Every update ends the projectiles whose body has left the level rectangle
// (one exactly on the edge stays).
//
// Joining the engine it listens for the beginning of sensor contacts between projectiles and enemies in
// the actor space's physics world (ActorServices::physics()); leaving it, it stops listening.
#include <memory>

#include "framework/entities/System.h"

class Node;
class NodeList;

namespace platform {
class PhysicsBody;
class PhysicsWorld;
class SensorBeginListener;
}  // namespace platform

class ProjectileSystem : public System {
public:
    ProjectileSystem();
    ~ProjectileSystem() override;

    void addToEngine(EntityEngine* engine) override;
    void removeFromEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    struct ProjectileNode;

    static constexpr const char* _impactNames[] = {"ImpactFlesh0", "ImpactFlesh1"};

    void onNodeAdded(ProjectileNode* node);
    // first: the projectile's body, second: the enemy's.
    void onBulletHitEnemy(platform::PhysicsBody& first, platform::PhysicsBody& second);

    NodeList* _projectiles = nullptr;
    int _impactId = 0;
    std::unique_ptr<platform::SensorBeginListener> _collision;
    platform::PhysicsWorld* _world = nullptr;
};
