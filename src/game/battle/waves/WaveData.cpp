/*
 * Turns the wave number into a share of the battle and that share into a worth, and supplies the
 * settings a battle starts from. The bonus list is sized from endWave, so endWave must be set
 * before generateStepBios() runs.
 */
#include "game/battle/waves/WaveData.h"

#include <algorithm>
#include <cmath>

#include "game/battle/actors/templates/enemies/ArmouredBrute.h"
#include "game/battle/actors/templates/enemies/ArmouredFatMartha.h"
#include "game/battle/actors/templates/enemies/ArmouredZombie.h"
#include "game/battle/actors/templates/enemies/Brute.h"
#include "game/battle/actors/templates/enemies/FatMartha.h"
#include "game/battle/actors/templates/enemies/Spore.h"
#include "game/battle/actors/templates/enemies/Zombie.h"


double WaveData::percent() const {
    if (endWave <= 0) {
        return 0;
    }
    return std::clamp(static_cast<double>(currentWave) / endWave, 0.0, 1.0);
}

// Wave 4 of 20 with an endScore of 100 has index 3, a bonus of 2 and a share of 0.2, so it is
// worth 22. Before the first wave the index is -1, which gives no bonus and a worth of 0.
int WaveData::calculateWorth() const {
    const int index = currentWave - 1;
    const double bonus = index >= 0 && index < static_cast<int>(bios.size()) ? bios[index] : 0;
    const double worth = std::ceil(bonus + percent() * endScore);
    return static_cast<int>(std::clamp(worth, 0.0, endScore));
}

void WaveData::generateStepBios(int count, double biosValue) {
    bios.assign(endWave > 0 ? endWave : 0, 0.0);
    for (int i = 0; i < static_cast<int>(bios.size()); ++i) {
        // The test for a zero count comes before the modulo, which would otherwise divide by zero.
        if (i != 0 && count != 0 && i % count == 0) {
            bios[i] = biosValue;
        }
    }
}

WaveData WaveData::battleSettings() {
    WaveData data;
    data.endWave = 20;
    data.currentWave = 0;
    data.endScore = 100;
    // Puts the bonus of 2 at indices 3, 6, 9, 12, 15 and 18, which are waves 4, 7, 10, 13, 16 and
    // 19.
    data.generateStepBios(3, 2);
    data.enemies = {
        EnemySpawnData::create(TemplateType::of<Zombie>(), 1, 0),
        EnemySpawnData::create(TemplateType::of<Brute>(), 2, 3),
        EnemySpawnData::create(TemplateType::of<FatMartha>(), 5, 5),
        EnemySpawnData::create(TemplateType::of<Spore>(), 15, 8),
        EnemySpawnData::create(TemplateType::of<ArmouredZombie>(), 3, 10),
        EnemySpawnData::create(TemplateType::of<ArmouredBrute>(), 4, 12),
        EnemySpawnData::create(TemplateType::of<ArmouredFatMartha>(), 6, 15),
    };
    data.slowestSpawnInterval = 6;
    data.fastestSpawnInterval = 2;
    data.cheapestSpawn = 2;
    data.mostExpensiveSpawn = 20;
    data.isSpawningEnemies = false;
    return data;
}
