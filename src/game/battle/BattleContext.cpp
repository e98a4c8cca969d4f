/*
 * Builds one battle, publishes it in the registries and moves it from wave to wave. Control runs
 * through callbacks: start() begins a wave or opens the shop, the wave director's end signal leads
 * to onWaveEnded(), and the shop's Fight leads through an engine update to onFirstFight() or
 * onNextFight(), which start the next wave. The members own the objects and the registries hold
 * plain pointers to them, so an entry has to be cleared before its object goes. _started guards
 * the callbacks, so that one arriving after stop() starts no wave.
 */
#include "game/battle/BattleContext.h"

#include "AssetsSound.h"
#include "Constants.h"
#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/scenes/SceneManager.h"
#include "framework/utility/MessageBuffer.h"
#include "game/battle/ActorServices.h"
#include "game/battle/ActorSpace.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/PlayerFactory.h"
#include "game/battle/actors/templates/effects/NewWave.h"
#include "game/battle/actors/templates/effects/NukeExplosionEffect.h"
#include "game/battle/actors/templates/effects/RandomMessageEffect.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "game/battle/ui/UiModel.h"
#include "game/battle/ui/UiSpace.h"
#include "game/battle/waves/WaveManager.h"
#include "game/gameover/GameOverUi.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/upgrades/UpgradeSceneUi.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/sound/SoundManager.h"
#include "platform/tween/Tweener.h"

namespace {

platform::SoundPlayer& tracks() {
    return G::sound()->group("tracks");
}

// Clears a registry entry that still points at what this battle lets go (a later battle may have set it).
template <class T, class U>
void forget(T*& entry, const U* mine) {
    // The comparison matters when battles overlap: if battle B has started before battle A is
    // destroyed, the entry holds B's object, differs from A's and stays. A battle that was never
    // started passes null, which can only match an entry that is already null.
    if (entry == mine)
        entry = nullptr;
}

void openMainMenu() {
    G::scenes()->setScene(std::make_shared<MainMenuScene>());
}

void openNewBattle() {
    G::scenes()->setScene(std::make_shared<BattleScene>());
}

}  // namespace

BattleContext::BattleContext(platform::SceneNodePtr root) : _root(std::move(root)) {}

BattleContext::~BattleContext() {
    // stop() leaves the wave director and the heads-up model alive, so their entries are cleared
    // here, before the members free them. For a battle already stopped the call returns at once.
    stop();
    forget(BattleServices::_waves, _waves.get());
    forget(BattleServices::_uiModel, _uiModel.get());
    if (BattleServices::battle == this)
        BattleServices::battle = nullptr;
}

void BattleContext::placeCamera() {
    if (platform::Camera* camera = G::camera()) {
        camera->node()->setPosition(Constants::WIDTH_HALF, Constants::HEIGHT_HALF);
        camera->zoom = static_cast<float>(G::screenZoom());
    }
}

void BattleContext::startMusic() {
    platform::SoundPlayer& music = tracks();
    music.stopAll();
    music.playLoop(AssetsSound::BACKING);
    music.setMasterVolume(0);
    if (G::isMusicAllowed) {
        platform::TweenOptions fade;
        fade.ease = platform::TweenEase::QuadIn;
        G::tweener()->tween(&music, MUSIC_FADE_IN, {{platform::SoundPlayer::MASTER_VOLUME, 1}}, std::move(fade));
    }
}

void BattleContext::start() {
    if (_started)
        return;
    // Has to come before anything below starts a tween or timer, since a later reset would also
    // end this battle's own music fade.
    G::tweener()->reset();
    _started = true;
    G::renderer()->root().onTap().removeAll();

    BattleServices::battle = this;
    BattleServices::kills = 0;
    BattleServices::noDamageRounds = 0;
    BattleServices::pickups = 0;
    PlayerDamagedSystem::hasTakenRoundDamage = false;
    placeCamera();

    _actorRoot = platform::SceneNode::create("ActorRoot");
    _actorRoot->cameraGroup = Constants::GAME_CAM_MASK;
    _uiRoot = platform::SceneNode::create("UiRoot");
    _uiRoot->cameraGroup = Constants::DEFAULT_CAM_MASK;
    _uiRoot->tappable = true;
    _root->addChild(_actorRoot);
    _root->addChild(_uiRoot);

    _actorSpace = std::make_unique<ActorSpace>(_actorRoot);
    _uiSpace = std::make_unique<UiSpace>(_uiRoot);
    _messages = std::make_unique<MessageBuffer>(*G::pool());
    _uiModel = std::make_unique<UiModel>();
    _subScenes = std::make_unique<SceneManager>(_uiRoot);
    _subScenes->init(*G::renderer());
    BattleServices::_actorSpace = _actorSpace.get();
    BattleServices::_uiSpace = _uiSpace.get();
    BattleServices::_messages = _messages.get();
    BattleServices::_uiModel = _uiModel.get();
    BattleServices::_subScenes = _subScenes.get();

    _waves = std::make_unique<WaveManager>(WaveData::battleSettings());
    _waves->init();
    _waves->onWaveEnded.add(this, &BattleContext::onWaveEnded);
    BattleServices::_waves = _waves.get();

    // The registry has to be filled by now: systems reach the message buffer and the actor space
    // while they are added, and would find null if this ran earlier. The factories used below
    // exist only after this call.
    _actorSpace->init();
    _uiSpace->init();

    // Without a save or a profile the pointer is null and the battle takes the shop path, like a
    // profile that has played before.
    ProfileData* profile = G::save() ? G::save()->profile() : nullptr;
    if (profile && profile->isNewGame) {
        profile->isNewGame = false;
        startMusic();
        _waves->nextWave();
        addPlayer();
        Factories& factories = *ActorServices::factories();
        factories.createExplosion(TemplateType::of<NukeExplosionEffect>(), PLAYER_X, PLAYER_Y);
        factories.createEffect(TemplateType::of<NewWave>(), PLAYER_X, PLAYER_Y, 0, 0);
        factories.createEffect(TemplateType::of<RandomMessageEffect>(), PLAYER_X, PLAYER_Y, 0, 0);
        return;
    }
    // With the world inactive update() holds the wave director back too, so no wave time passes
    // while the shop is open.
    _actorSpace->setActive(false);
    _uiSpace->setVisible(false);
    openShop(0, &BattleContext::onFirstFight);
}

void BattleContext::update(double deltaTime) {
    if (!_started || !_actorSpace)
        return;
    if (_actorSpace->isActive())
        _waves->update(deltaTime);
    _actorSpace->update(deltaTime);
    _uiSpace->update(deltaTime);
    // Runs last, so that a message queued by either space in this frame can be handled in the same
    // frame.
    _messages->update();
}

void BattleContext::addPlayer() {
    Entity* player = PlayerFactory::createEntity(PLAYER_X, PLAYER_Y, TemplateType::of<Pistol>());
    // Published before the engine takes the entity, so that whatever reacts to the addition
    // already finds the survivor in the registry.
    ActorServices::player = player;
    _actorSpace->engine()->addEntity(player);
}

void BattleContext::openShop(double delay, void (BattleContext::*fight)()) {
    _shop = std::make_unique<UpgradeSceneUi>(*_uiRoot);
    // The handler belongs to the shop, and `fight` frees the shop. Calling it straight from the
    // tap would destroy the handler while it still runs, hence the detour through the engine
    // update.
    _shop->onFight = [this, delay, fight]() {
        // A Fight is pending first as a listener id, then as a live timer. Checking both ignores
        // repeated taps, which would otherwise start two waves.
        if (_fightWait || _fightTimer.isAlive())
            return;
        // The tap is handled between frames: the shop closes from the next engine update on.
        _fightWait = G::renderer()->onUpdate().addOnce([this, delay, fight](int) {
            // The one-time listener is spent, so its id is dropped before the next stage and
            // cancelFight() won't try to remove it.
            _fightWait = 0;
            if (delay > 0)
                _fightTimer = G::tweener()->delayedCall(delay, [this, fight]() { (this->*fight)(); });
            else
                (this->*fight)();
        });
    };
    _shop->init();
}

void BattleContext::closeShop() {
    // dispose() is the step that stop() leaves out when it drops an open shop unsaved.
    if (_shop)
        _shop->dispose();
    _shop.reset();
}

void BattleContext::onFirstFight() {
    closeShop();
    if (!_started)
        return;
    _actorSpace->setActive(true);
    _uiSpace->setVisible(true);
    startMusic();
    _waves->nextWave();
    addPlayer();
    announceWave();
    ActorServices::factories()->createEffect(TemplateType::of<RandomMessageEffect>(), PLAYER_X, PLAYER_Y, 0, 0);
}

void BattleContext::onNextFight() {
    closeShop();
    if (!_started)
        return;
    _actorSpace->setActive(true);
    _uiSpace->setVisible(true);
    addPlayer();
    _waves->nextWave();
    startMusic();
    // The flag still describes the wave just finished, so it is read before the reset below. With
    // damage in wave 1 and none in wave 2, the count is 0 as wave 2 starts and 1 as wave 3 starts.
    if (!PlayerDamagedSystem::hasTakenRoundDamage)
        BattleServices::noDamageRounds += 1;
    PlayerDamagedSystem::hasTakenRoundDamage = false;
    announceWave();
}

// A new wave clears the floor round the survivor with a blast and shows its "new wave" sign.
void BattleContext::announceWave() {
    Factories& factories = *ActorServices::factories();
    factories.createExplosion(TemplateType::of<NukeExplosionEffect>(), PLAYER_X, PLAYER_Y);
    factories.createEffect(TemplateType::of<NewWave>(), PLAYER_X, PLAYER_Y, 0, 0);
}

void BattleContext::onWaveEnded(WaveManager* waves) {
    if (!_started)
        return;
    // A pause still open gives way to what follows the wave (its timer runs on through a pause).
    _uiSpace->closePause();
    _actorSpace->setActive(false);
    Entity* player = ActorServices::player;
    // A survivor that has already left the engine is not destroyed a second time. The registry
    // entry is cleared either way, until addPlayer() sets the next one.
    if (player && player->space == _actorSpace->engine())
        player->destroy();
    ActorServices::player = nullptr;
    tracks().stopAll();

    // With an endWave of 20, a currentWave of 19 goes on below and 20 opens the won panel.
    if (waves->data().currentWave >= waves->data().endWave) {
        PlayerDamagedSystem::isAlive = false;
        _wonPanel = std::make_shared<GameOverUi>(*_uiRoot);
        _wonPanel->isWinner = true;
        _wonPanel->start();
        _wonPanel->onQuit = openMainMenu;
        _wonPanel->onReplay = openNewBattle;
        return;
    }
    _uiSpace->setVisible(false);
    if (!PlayerDamagedSystem::isAlive)
        return;
    openShop(FIGHT_DELAY, &BattleContext::onNextFight);
}

// Ends a pending Fight in whichever stage it is. Both callbacks capture this battle, so neither
// may be left to fire after it has gone.
void BattleContext::cancelFight() {
    if (_fightWait && G::renderer())
        G::renderer()->onUpdate().remove(_fightWait);
    _fightWait = 0;
    _fightTimer.stop();
}

void BattleContext::stop() {
    if (!_started)
        return;
    // Cleared first, so that a wave end raised during the teardown returns at its own check.
    _started = false;
    G::renderer()->root().onTap().removeAll();
    cancelFight();
    // A shop still open when the battle stops goes without saving.
    _shop.reset();

    // The spaces are disposed while their registry entries and the message buffer are still in
    // place, so that systems being taken down can still reach them.
    _actorSpace->dispose();
    _uiSpace->dispose();
    forget(BattleServices::_actorSpace, _actorSpace.get());
    forget(BattleServices::_uiSpace, _uiSpace.get());
    _messages->dispose();
    forget(BattleServices::_messages, _messages.get());

    _actorRoot->removeFromParent();
    _uiRoot->removeFromParent();

    // start() hooked this manager to the engine's update, so it is unhooked before the reset below
    // frees it.
    _subScenes->destroy(*G::renderer());
    forget(BattleServices::_subScenes, _subScenes.get());
    placeCamera();

    // What the battle made goes now, so that nothing of it stays in the scene graph or acts any more: the
    // overlay scenes, the spaces (with the last survivor and its weapons), the buffer, the layers and a
    // won panel (a tap on it keeps it whole until the tap is handled).
    _subScenes.reset();
    _uiSpace.reset();
    // The actor space's weapon store holds the last survivor, so the plain pointer goes before the
    // space is freed and would leave it dangling.
    ActorServices::player = nullptr;
    _actorSpace.reset();
    _messages.reset();
    _wonPanel.reset();
    _actorRoot.reset();
    _uiRoot.reset();
}
