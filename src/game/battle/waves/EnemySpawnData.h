#pragma once
// One row of the wave director's enemy table: which enemy, what it costs, and from which wave on it may
// be bought.
#include "game/battle/actors/data/TemplateType.h"

class EnemySpawnData {
public:
    TemplateType enemyTemplate;  // the enemy template type
    int cost = 0;                // points one enemy of this row costs
    int wave = 0;                // eligible while the current wave number is at least this

    static EnemySpawnData create(TemplateType enemyTemplate, int cost, int wave) {
        EnemySpawnData row;
        row.enemyTemplate = enemyTemplate;
        row.cost = cost;
        row.wave = wave;
        return row;
    }
};
