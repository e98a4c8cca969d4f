#pragma once
// An actor's facing, on the root node of its view: every change of `rotation` (radians) turns each
// direct child of the view to the new value; the root itself only follows the body's position. For the
// survivor it also poses the torso (the first direct child named "torso") with the equipped weapon's
// attack clip: idle() shows the clip's first frame, still; attack() plays it once from its first frame
// (again from the start when called while it runs). Both do nothing while `weapon` is none, as on every
// enemy.
//
// Written by the turning, targeting and chase systems (rotation) and by the equip and shooting systems
// (weapon, idle, attack). PlayerCom::rotation holds the component, EnemyCom::rotation its `rotation`.
#include <memory>

#include "framework/utility/BindableNumber.h"
#include "platform/scene/NodeComponent.h"

class GFrameAnimation;
class WeaponData;

class GActorRotationModel : public platform::NodeComponent {
public:
    GActorRotationModel();

    // The equipped weapon's record (its animation is the torso clip); none on enemies.
    std::shared_ptr<const WeaponData> weapon;
    BindableNumber rotation{0};

    void idle();
    void attack();

private:
    void onRotationChanged(BindableNumber* value);
    GFrameAnimation* torsoClip() const;
};
