/*
 * Gathers the survivor's tuning values, pointers into its view and the latest targeting results in
 * one record. The record frees none of the objects it points to: recycle() only drops the
 * pointers.
 */
#pragma once
// The survivor: speeds, view components and the per-frame results of movement and targeting.
#include "framework/utility/IPoolable.h"

class Entity;
class Point2D;
class GActorRotationModel;
class GPlayerModel;
class GFrameAnimation;
namespace platform {
class SceneNode;
}

class PlayerCom : public IPoolable {
public:
    double movementSpeed = 0;
    double rotationSpeed = 0;
    GActorRotationModel* rotation = nullptr;
    GPlayerModel* model = nullptr;
    GFrameAnimation* walk = nullptr;
    platform::SceneNode* torso = nullptr;
    bool _isEnemyInsideAttackCone = false;
    Point2D* _heading = nullptr;
    // nullptr at first and after recycle(), when _dist2ToEnemy is 0 as well, so a distance of 0
    // alone does not mean an enemy is near.
    Entity* _closestEnemy = nullptr;
    Point2D* _vectorToEnemy = nullptr;
    double _dist2ToEnemy = 0;

    void recycle() override {
        movementSpeed = 0;
        rotationSpeed = 0;
        rotation = nullptr;
        model = nullptr;
        walk = nullptr;
        torso = nullptr;
        _isEnemyInsideAttackCone = false;
        _heading = nullptr;
        _closestEnemy = nullptr;
        _vectorToEnemy = nullptr;
        _dist2ToEnemy = 0;
    }
};
