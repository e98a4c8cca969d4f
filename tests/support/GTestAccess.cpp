/*
 * Writes straight into the static fields of the game's registries, so that a test can install
 * single services without running start-up. The pointer setters store addresses and take no
 * ownership, while setTemplate() moves its template into the factories' tables. resetAll() uses
 * the same battle and actor setters with null, and writes the public fields itself.
 */
#include "support/GTestAccess.h"

#include <stdexcept>

#include "G.h"
#include "app/BodyPool.h"
#include "app/PoolPrimerList.h"
#include "framework/math/Random.h"
#include "game/battle/ActorServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/systems/ActorPerceptionSystem.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/decals/RandomGibEffect.h"
#include "game/battle/actors/templates/ICollectableTemplate.h"
#include "game/battle/actors/templates/IDecalTemplate.h"
#include "game/battle/actors/templates/IEffectTemplate.h"
#include "game/battle/actors/templates/IEnemyTemplate.h"
#include "game/battle/actors/templates/IExplosionTemplate.h"
#include "game/battle/actors/templates/IProjectileTemplate.h"

// Stores the address only, and null empties the field again. The other pointer setters work the
// same way, so the object has to live as long as the game may reach it through the registry.
void GTestAccess::setRenderer(platform::Engine2D* renderer) {
    G::_renderer = renderer;
}
void GTestAccess::setCamera(platform::Camera* camera) {
    G::_camera = camera;
}
void GTestAccess::setScreen(platform::LetterboxViewport* screen) {
    G::_screen = screen;
}
void GTestAccess::setStage(platform::Stage* stage) {
    G::_stage = stage;
}
void GTestAccess::setSound(platform::SoundManager* sound) {
    G::_sound = sound;
}
void GTestAccess::setAssets(ZipAssetLoader* assets) {
    G::_assets = assets;
}
void GTestAccess::setPool(ObjectPool* pool) {
    G::_pool = pool;
}
void GTestAccess::setSave(SaveGameRepository* save) {
    G::_save = save;
}
void GTestAccess::setScenes(SceneManager* scenes) {
    G::_scenes = scenes;
}
// The zoom is handed over as a plain number: after a camera's zoom changes, this has to be called
// again for G to see it.
void GTestAccess::setScreenZoom(double zoom) {
    G::_screenZoom = zoom;
}
void GTestAccess::setTweener(platform::Tweener* tweener) {
    G::_tweener = tweener;
}
void GTestAccess::setNodeTweens(platform::SceneNodeTweens* nodeTweens) {
    G::_nodeTweens = nodeTweens;
}
void GTestAccess::setRuntime(platform::Runtime* runtime) {
    G::_runtime = runtime;
}
// Takes the absolute time, not a step: after frames of 16 and 16 ms the caller passes 32.
void GTestAccess::setTimer(int milliseconds) {
    G::_virtualTimer = milliseconds;
}

void GTestAccess::setBattleMessages(MessageBuffer* messages) {
    BattleServices::_messages = messages;
}
void GTestAccess::setBattleUiModel(UiModel* uiModel) {
    BattleServices::_uiModel = uiModel;
}
// The actor space and the UI space have the same pointer type, so the compiler does not notice
// when the two setters are swapped.
void GTestAccess::setBattleActorSpace(AbstractSpace* actorSpace) {
    BattleServices::_actorSpace = actorSpace;
}
void GTestAccess::setBattleUiSpace(AbstractSpace* uiSpace) {
    BattleServices::_uiSpace = uiSpace;
}
// Takes the same type as setScenes() but fills the battle's own field; installing one leaves the
// other as it was.
void GTestAccess::setBattleSubScenes(SceneManager* subScenes) {
    BattleServices::_subScenes = subScenes;
}
void GTestAccess::setBattleWaves(WaveManager* waves) {
    BattleServices::_waves = waves;
}

void GTestAccess::setActorEngine(EntityEngine* engine) {
    ActorServices::_engine = engine;
}
void GTestAccess::setActorTweens(TweenManager* tweens) {
    ActorServices::_tweens = tweens;
}
void GTestAccess::setActorPhysics(platform::PhysicsWorld* physics) {
    ActorServices::_physics = physics;
}
void GTestAccess::setActorRoot(platform::SceneNode* root) {
    ActorServices::_root = root;
}
void GTestAccess::setActorWeapons(WeaponStorage* weapons) {
    ActorServices::_weapons = weapons;
}
void GTestAccess::setActorFactories(Factories* factories) {
    ActorServices::_factories = factories;
}

void GTestAccess::setTemplate(Factories& factories, TemplateType type, std::unique_ptr<ITemplate> made) {
    Factories::Table* table = nullptr;
    // The contract is found from the object itself, not from `type`. The first cast that succeeds
    // decides, so a template that implements both the decal and the effect contract lands in the
    // decals table.
    if (dynamic_cast<IDecalTemplate*>(made.get()))
        table = &factories._decals;
    else if (dynamic_cast<IProjectileTemplate*>(made.get()))
        table = &factories._projectiles;
    else if (dynamic_cast<IEnemyTemplate*>(made.get()))
        table = &factories._enemies;
    else if (dynamic_cast<IExplosionTemplate*>(made.get()))
        table = &factories._explosions;
    else if (dynamic_cast<IEffectTemplate*>(made.get()))
        table = &factories._effects;
    else if (dynamic_cast<ICollectableTemplate*>(made.get()))
        table = &factories._collectables;
    // A null `made` also ends here, since every cast of a null pointer gives null. The throw comes
    // before the move, so no table has changed, and the rejected template is destroyed with the
    // parameter.
    if (!table)
        throw std::logic_error("Template for " + type.name() + " implements no template contract");
    (*table)[type] = std::move(made);
}

void GTestAccess::setGibCounter(int index) {
    RandomGibEffect::_i = index;
}

// Fills the pool it is given but does not install it in G; that takes a separate setPool().
void GTestAccess::primePools(ObjectPool& pool) {
    PoolPrimerList::prime(pool);
}

void GTestAccess::placeRandomCursor(double runtimeRandom) {
    Random::initialise(runtimeRandom);
}


// Clears the registries without deleting what the pointer fields held, so it can run while the
// test's objects are still alive.
void GTestAccess::resetAll() {
    // G
    G::clear();
    // Set after clear(), because this flag starts as true and not as an empty value.
    G::isMusicAllowed = true;

    // Start-up's pools and the random table.
    BodyPool::initPool(0);
    // Sets the cursor directly, without the Random::initialise() step that placeRandomCursor()
    // takes.
    Random::setCursor(0);

    // BattleServices
    setBattleMessages(nullptr);
    setBattleUiModel(nullptr);
    setBattleActorSpace(nullptr);
    setBattleUiSpace(nullptr);
    setBattleSubScenes(nullptr);
    setBattleWaves(nullptr);
    // The public fields have no setter here, so each is put back by hand. Without this, the kills
    // counted in one test would carry over into the next.
    BattleServices::battle = nullptr;
    BattleServices::kills = 0;
    BattleServices::noDamageRounds = 0;
    BattleServices::pickups = 0;

    // ActorServices
    setActorEngine(nullptr);
    setActorTweens(nullptr);
    setActorPhysics(nullptr);
    setActorRoot(nullptr);
    setActorWeapons(nullptr);
    setActorFactories(nullptr);
    ActorServices::player = nullptr;

    // The systems' static flags.
    PlayerDamagedSystem::isAlive = false;
    // These flags belong to the classes and not to a system object, so destroying a test's engine
    // does not put them back.
    PlayerDamagedSystem::hasTakenRoundDamage = false;
    ActorPerceptionSystem::forceReload = false;
}
