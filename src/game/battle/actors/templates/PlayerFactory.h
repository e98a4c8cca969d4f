#pragma once
// Builds the survivor: its view, its own body, its components, its health from the bought upgrades and
// its three weapons with the starting one equipped. The battle builds a new survivor at the level's
// centre with the pistol at the start of every wave, keeps it as ActorServices::player and adds it to the
// actor engine.
//
// The entity, its components and its body are made directly; nothing of it goes back to a pool. The
// weapon store of the actor registry (ActorServices::weapons()) owns it from init() on and drops the
// previous survivor there. Components, in the order added: DisplayCom (the view, player layer 5), BodyCom,
// BodyDisplayGlueCom (position only: the rotation model turns the view's children), PlayerCom,
// CameraSourceCom (focus at once, chase 4, bounds the level grown by 64 on each side), KeepWithinBoundsCom,
// HealthCom (1 + the health upgrades bought in the three rows), then the starting weapon's WeaponCom,
// FireRateCom and AmmoCom through its equip().
//
// The view (images of "AtlasPlayer"): a root without a name carrying a GActorRotationModel and, last, a
// GPlayerModel, over five children: 0 the range ring "PlayerRadius"; 1 "feet", the walk clip looped and
// held on its first frame (time scale 0) until the survivor walks; 2 "torso" at (0, -2), showing nothing
// until the weapon's idle pose; 3 "headBottom" at (0, -4); 4 "headTop" at (0, -5).
#include <memory>

#include "game/battle/actors/data/TemplateType.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneNode.h"

class Entity;
class FrameAnimationData;

namespace platform {
class PhysicsBody;
}

class PlayerFactory {
public:
    // Collision group 1; the masks and the sensor group at the physics engine's defaults.
    static constexpr platform::ShapeFilter FILTER{1, platform::ShapeFilter::ALL_BITS, 1,
                                                  platform::ShapeFilter::ALL_BITS};
    static constexpr double MOVEMENT_SPEED = 225;  // units per second
    static constexpr double BODY_RADIUS = 8;
    // The camera's bounds reach this far beyond every edge of the level.
    static constexpr double CAMERA_MARGIN = 64;

    // The feet clip: "walk", 24 frames a second, FeetWalk0 to FeetWalk20; shared by every survivor.
    static const std::shared_ptr<const FrameAnimationData>& WALK();

    // The survivor at (x, y), with startingWeaponType (Pistol, Rifle or Shotgun) equipped; in no engine.
    // Throws std::logic_error when startingWeaponType is not one of the three weapons.
    static Entity* createEntity(double x, double y, TemplateType startingWeaponType);

private:
    static platform::SceneNodePtr createView();
    static std::unique_ptr<platform::PhysicsBody> createBody();
};
