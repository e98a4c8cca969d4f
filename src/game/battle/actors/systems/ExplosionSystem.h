#pragma once
// Area damage: when an explosion entity (a view and an ExplosionCom) joins the engine, every body with
// health within its radius (ExplosionCom::RADIUS at its index) of the explosion's view is hit once, with a
// falloff f = sin(clamp(1 - d² / r², 0, 1)) from about 0.841 at the centre to 0 on the rim:
//   - an enemy, when the explosion has enemy damage: an EnemyDamagedMessage of ceil(enemyDamage × f),
//     without position, velocity or projectile type (the dying enemy that made the blast included);
//   - otherwise the survivor, when the explosion has player damage and f < 0.75 (farther than about
//     0.39 × the radius from the centre): a PlayerDamagedMessage of the player damage cut to a whole
//     number. Nearer the centre the survivor is safe.
// The explosion entity then lives on as a picture until its lifetime ends; it does no more damage.
#include "framework/entities/System.h"

class Node;
class NodeList;

class ExplosionSystem : public System {
public:
    // The falloff below which the survivor is hurt.
    static constexpr double PLAYER_SAFE_FALLOFF = 0.75;

    void addToEngine(EntityEngine* engine) override;
    void removeFromEngine(EntityEngine* engine) override;

private:
    struct ExplosionNode;
    struct TargetNode;

    void onExplosion(ExplosionNode* node);

    NodeList* _explosions = nullptr;
    NodeList* _targets = nullptr;
};
