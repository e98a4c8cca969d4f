#pragma once
// The settings and state of a battle's waves: how many waves, their worth, the enemy table and the curve
// of pulse intervals and points per pulse. The battle context fills it (battleSettings() gives its
// values); the wave director reads and advances it.
#include <vector>

#include "game/battle/waves/EnemySpawnData.h"

class WaveData {
public:
    int endWave = 0;      // the last wave; the HUD shows it as the total
    int currentWave = 0;  // 0 before the first wave, 1 for the first
    double endScore = 0;  // worth of the last wave and upper bound of every worth
    std::vector<double> bios;  // bonus worth per wave, indexed by wave number minus 1
    std::vector<EnemySpawnData> enemies;  // the enemy table, in order
    double slowestSpawnInterval = 0;      // pulse interval at the start of the curve, seconds
    double fastestSpawnInterval = 0;      // pulse interval at the end of the curve
    int cheapestSpawn = 0;                // points per pulse at the start of the curve
    int mostExpensiveSpawn = 0;           // points per pulse at the end of the curve
    bool isSpawningEnemies = false;       // from a wave's start until its end is detected

    // currentWave / endWave, clamped to 0..1.
    double percent() const;
    // The number of enemies the current wave buys: ceil(bios[currentWave - 1] + percent * endScore),
    // clamped to 0..endScore.
    int calculateWorth() const;
    // bios gets endWave entries: biosValue where the index is a non-zero multiple of count, else 0.
    void generateStepBios(int count, double biosValue);

    // The values a battle plays with: 20 waves, worth up to 100, step bonuses (3, 2), the seven-row
    // enemy table, intervals 6 to 2 s and 2 to 20 points per pulse.
    static WaveData battleSettings();
};
