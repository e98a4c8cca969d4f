#pragma once
// What an enemy knows of the player, written by the targeting pass.
#include "framework/utility/IPoolable.h"

class Entity;
class Point2D;

class EnemyPerceptionCom : public IPoolable {
public:
    Entity* _player = nullptr;
    Point2D* _vectorToPlayer = nullptr;
    double _dist2ToPlayer = 0;

    void recycle() override {
        _player = nullptr;
        _vectorToPlayer = nullptr;
        _dist2ToPlayer = 0;
    }
};
