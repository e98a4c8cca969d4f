#pragma once
// The wave director: at each wave's start it draws how often it pulses and how many points a pulse may
// spend; at every pulse it buys enemies from the enemy table and places them around the level, until
// the wave's worth is bought; when every enemy it bought is dead it ends the wave (an explosion and a
// banner at the survivor, the "WaveComplete" sound) and 2 s later raises onWaveEnded.
//
// The battle context calls init() once, nextWave() to start each wave and update() every frame while
// the actor space runs. Listeners of onWaveStarted: the HUD's wave label and the pickup spawner;
// of onWaveEnded: the battle context.
#include <vector>

#include "framework/entities/Signal1.h"
#include "game/battle/waves/Pulse.h"
#include "game/battle/waves/WaveData.h"
#include "platform/tween/Tweener.h"

class Entity;

class WaveManager {
public:
    explicit WaveManager(WaveData data);
    ~WaveManager();
    WaveManager(const WaveManager&) = delete;
    WaveManager& operator=(const WaveManager&) = delete;

    // Subscribes the pulse's tick; call once before the first wave.
    void init();
    // Starts the next wave: its number, its pulse interval and points, the pulse, onWaveStarted.
    void nextWave();
    // Seconds of battle time; called each frame while the actor space is active.
    void update(double time);

    WaveData& data() { return _data; }
    const WaveData& data() const { return _data; }

    Signal1<WaveManager*> onWaveStarted;
    Signal1<WaveManager*> onWaveEnded;

private:
    void onTick(Pulse* pulse);
    void spawnEnemy(const TemplateType& enemyTemplate);
    void endWave();

    WaveData _data;
    bool _stopEnemies = false;
    double _pulseBias = 0;
    double _spawnBias = 0;
    double _pulseInterval = 0;
    int _pointsToSpendNextSpawn = 0;
    Pulse _pulse;
    std::vector<Entity*> _enemiesSpawned;
    std::vector<const EnemySpawnData*> _affordable;  // scratch list of one tick's pick
    platform::TweenHandle _endTimer;                 // the 2 s before onWaveEnded
};
