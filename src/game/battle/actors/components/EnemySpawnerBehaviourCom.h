#pragma once
// The spawner: release timing and the weighted enemy templates it may release.
#include <vector>

#include "framework/utility/IPoolable.h"
#include "game/battle/actors/data/TemplateType.h"

class EnemySpawnerBehaviourCom : public IPoolable {
public:
    double elapsed = 0;
    double currentInterval = 0;
    std::vector<TemplateType> enemyTypes;
    std::vector<double> percents;

    void recycle() override {
        elapsed = 0;
        currentInterval = 0;
        enemyTypes.clear();
        percents.clear();
    }
};
