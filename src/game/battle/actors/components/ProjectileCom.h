#pragma once
// A projectile in flight: the record of the shot that made it and the enemies it has hit.
#include <algorithm>
#include <optional>
#include <vector>

#include "framework/utility/IPoolable.h"
#include "game/battle/actors/data/ProjectileData.h"
#include "platform/scene/Geometry.h"

class Entity;

class ProjectileCom : public IPoolable {
public:
    // The hit list is an identity set; it keeps its room between uses.
    bool hasHit(const Entity* enemy) const {
        return std::find(hitList.begin(), hitList.end(), enemy) != hitList.end();
    }
    void addHit(Entity* enemy) {
        if (!hasHit(enemy))
            hitList.push_back(enemy);
    }

    std::optional<ProjectileData> data = std::nullopt;
    const platform::Rect* bounds = nullptr;
    int penetrationCount = 0;
    std::vector<Entity*> hitList;

    void recycle() override {
        data.reset();
        bounds = nullptr;
        penetrationCount = 0;
        hitList.clear();
    }
};
