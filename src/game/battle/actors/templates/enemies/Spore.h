#pragma once
// The spawner: a stationary pod that releases a zombie every 5 s (EnemySpawnerBehaviourSystem).
//
// create(x, y) assembles it as the walking kinds are (EnemyTemplateContext) with these differences:
// health 100; the body from createNonCollidedBody(8), its mass set to 1000 before it is placed, so that
// the zombies it releases pass through it and the player cannot shove it; layer 4, under the survivor and
// the walkers; the view is a root with its rotation model, one node at (0, 0) playing the "update" clip
// (12 fps, "Spawn" + 0..20) looped, and the health bar; "update" holds only an EnemySpawnerBehaviourCom
// (interval 5 s, Zombie with weight 1); the machine's singleton as its dead state; 14 coins. It draws
// nothing from the random table.
#include <memory>

#include "game/battle/actors/templates/IEnemyTemplate.h"
#include "platform/scene/SceneNode.h"

class FrameAnimationData;
class HealthCom;

class Spore : public IEnemyTemplate {
public:
    static constexpr double MASS = 1000;

    Entity* create(double x, double y) override;

private:
    static const std::shared_ptr<const FrameAnimationData>& _anim();
    platform::SceneNodePtr createView(const HealthCom& health) const;
};
