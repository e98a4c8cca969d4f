/*
 * Starts a real battle scene in a test world, counts the wave ends the director reports, and takes
 * the battle down again. The wave helpers kill and step in turn, one frame at a time, until the
 * director reacts or time runs out.
 */
#include "game/battle/support/WholeBattle.h"

#include "G.h"
#include "framework/scenes/SceneManager.h"
#include "game/battle/ActorServices.h"
#include "game/battle/ActorSpace.h"
#include "game/battle/BattleContext.h"
#include "game/battle/BattleServices.h"
#include "game/battle/ui/UiSpace.h"
#include "game/battle/waves/WaveManager.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/BattleScene.h"
#include "support/EnemyDeaths.h"

WholeBattle::WholeBattle(Profile profile, int seed, int width, int height) : _world(width, height, seed) {
    _world.startUp();
    // Written before the scene is set, since the profile decides how the battle opens.
    _world.save().profile()->isNewGame = profile == Fresh;
    _scene = std::make_shared<BattleScene>();
    _world.scenes().setScene(_scene);
    waves().onWaveEnded.add(this, [this](WaveManager*) { ++_wavesEnded; });
}

WholeBattle::~WholeBattle() {
    // The director may be gone already if the battle has stopped; otherwise the listener must go,
    // as it captures this.
    if (BattleServices::waves())
        BattleServices::waves()->onWaveEnded.remove(this);
    // Leaving the scene stops the battle; a scene that replaced it goes the same way.
    _world.scenes().clear();
    _world.advanceFrame();
    _scene.reset();
}

BattleContext& WholeBattle::context() {
    return *_scene->context();
}

ActorSpace* WholeBattle::actors() const {
    return static_cast<ActorSpace*>(BattleServices::actorSpace());
}

UiSpace* WholeBattle::hud() const {
    return static_cast<UiSpace*>(BattleServices::uiSpace());
}

WaveManager& WholeBattle::waves() const {
    return *BattleServices::waves();
}

Entity* WholeBattle::player() const {
    return ActorServices::player;
}

bool WholeBattle::finishWave(int maxMs) {
    const int ended = _wavesEnded;
    // Kills again every frame, because enemies may still be spawning. The bound is inclusive, so
    // even maxMs 0 plays one frame.
    for (int t = 0; t <= maxMs && _wavesEnded == ended; t += TestWorld::FRAME_MS) {
        killEveryEnemy();
        step();
    }
    return _wavesEnded != ended;
}

bool WholeBattle::killUntilWaveEndSeen(int maxMs) {
    for (int t = 0; t <= maxMs && waves().data().isSpawningEnemies; t += TestWorld::FRAME_MS) {
        killEveryEnemy();
        step();
    }
    return !waves().data().isSpawningEnemies;
}
