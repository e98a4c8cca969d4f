#pragma once
// The six walking kinds (Zombie, ArmouredZombie, Brute, ArmouredBrute, FatMartha, ArmouredFatMartha): one
// family built the same way from the numbers and images of each kind.
//
// create(x, y), in this order: a body from the body pool (none free: nothing is made, nullptr); a pooled
// entity with HealthCom; the view; DisplayCom on layer 6, BodyCom at (x, y), the glue (position only), the
// bounds clamp, EnemyPerceptionCom (EnemyTemplateContext); the state machine: "spawn" EnemySpawnStateCom
// (0.5 s), "update" EnemyChaseBehaviourCom (the speed drawn from the random table when the kind has a
// range of speeds, one draw, else its fixed speed; the turn factor) with EnemyAttackWhenCloseCom (bite
// damage and squared range) or EnemyDieWhenCloseCom (squared range) for the exploders, "hurt" and "dead"
// (the exploders' own EnemyDeadStateCom with explode set, the others the machine's singleton); the machine
// is changed to "spawn"; EnemyCom with the kind's coins.
//
// The view: a root (moved by the body, never turned) carrying a GActorRotationModel, with the children,
// drawn in this order and each turned to the enemy's facing:
//   feet         (-2, -1)  the feet clip (15 fps) of "AtlasEnemies", looped
//   "torso"      (-2, -4)  the torso clip (24 fps), looped
//   "headBottom" (-2, -4)  the lower head image
//   "headTop"    (-2, -6)  the upper head image
//   health bar   (0, -8)   scale 1.5, drawn level and only while hurt (GHealthRenderer)
#include <memory>

#include "framework/utility/ClassKey.h"
#include "game/battle/actors/templates/IEnemyTemplate.h"
#include "platform/scene/SceneNode.h"

class FrameAnimationData;
class HealthCom;

class WalkingEnemyTemplate : public IEnemyTemplate {
public:
    using Clip = std::shared_ptr<const FrameAnimationData>;

    // One walking kind's numbers.
    struct Numbers {
        int health;
        double radius;
        int gold;
        // Chase speed in units per second: drawn with Random::randomMinMax(minSpeed, maxSpeed) when the two
        // differ, else minSpeed.
        double minSpeed;
        double maxSpeed;
        double turn;
        // The exploders turn "dead" by themselves within `range2` (squared); the others bite within it.
        bool explodes;
        int biteDamage;
        double range2;
    };
    // Its numbers and looks. WALK: "walk", 15 fps, feet prefix + 0..15; TORSO_ANIM: "walk", 24 fps, torso
    // prefix + 0..30.
    struct Kind : Numbers {
        Clip walk;
        Clip torso;
        const char* headBottom;
        const char* headTop;
    };

    enum class Walker { Zombie, ArmouredZombie, Brute, ArmouredBrute, FatMartha, ArmouredFatMartha };
    // The numbers and images of each kind, with its clips made once for it.
    static const Kind& kind(Walker walker);

    // The clips of a kind.
    static Clip feetClip(const char* prefix);
    static Clip torsoClip(const char* prefix);

    Entity* create(double x, double y) override;

protected:
    // `states`: the class of the kind's state kits (EnemyStates<Kind>).
    WalkingEnemyTemplate(const Kind& kind, ClassKey states) : _kind(kind), _states(states) {}

private:
    platform::SceneNodePtr createView(const HealthCom& health) const;

    const Kind& _kind;
    ClassKey _states;
};
