#include "game/battle/BattleContext.h"

#include "Constants.h"
#include "G.h"
#include "framework/utility/MessageBuffer.h"
#include "game/battle/AbstractSpace.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "game/battle/waves/WaveManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/tween/Tweener.h"

BattleContext::BattleContext(platform::SceneNodePtr root) : _root(std::move(root)) {}

BattleContext::~BattleContext() {
    stop();
    if (BattleServices::_waves == _waves.get())
        BattleServices::_waves = nullptr;
    if (BattleServices::battle == this)
        BattleServices::battle = nullptr;
}

void BattleContext::placeCamera() {
    if (platform::Camera* camera = G::camera()) {
        camera->node()->setPosition(Constants::WIDTH_HALF, Constants::HEIGHT_HALF);
        camera->zoom = static_cast<float>(G::screenZoom());
    }
}

void BattleContext::start() {
    if (_started)
        return;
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

    _waves = std::make_unique<WaveManager>(WaveData::battleSettings());
    _waves->init();
    BattleServices::_waves = _waves.get();
}

void BattleContext::update(double deltaTime) {
    AbstractSpace* actors = BattleServices::actorSpace();
    if (!_started || !actors)
        return;
    if (actors->isActive() && BattleServices::waves())
        BattleServices::waves()->update(deltaTime);
    actors->update(deltaTime);
    if (AbstractSpace* hud = BattleServices::uiSpace())
        hud->update(deltaTime);
    if (MessageBuffer* messages = BattleServices::messages())
        messages->update();
}

void BattleContext::stop() {
    if (!_started)
        return;
    _started = false;
    G::renderer()->root().onTap().removeAll();
    _actorRoot->removeFromParent();
    _uiRoot->removeFromParent();
    _actorRoot.reset();
    _uiRoot.reset();
    placeCamera();
}
