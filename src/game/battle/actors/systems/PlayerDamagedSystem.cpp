#include "game/battle/actors/systems/PlayerDamagedSystem.h"

#include "AssetsSound.h"
#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/scenes/SceneManager.h"
#include "game/battle/ActorServices.h"
#include "game/battle/BattleContext.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/TimeToLiveCom.h"
#include "game/battle/actors/messages/PlayerDamagedMessage.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/effects/FullScreenHurtEffect.h"
#include "game/gameover/GameOverUi.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/MainMenuScene.h"
#include "platform/scene/Camera.h"
#include "platform/sound/SoundManager.h"
#include "platform/tween/Tweener.h"

PlayerDamagedSystem::PlayerDamagedSystem() = default;
PlayerDamagedSystem::~PlayerDamagedSystem() = default;

void PlayerDamagedSystem::addToEngine(EntityEngine*) {
    _processor.listen<PlayerDamagedMessage>([this](PlayerDamagedMessage* message) { onPlayerDamaged(message); });
    isAlive = true;
}


void PlayerDamagedSystem::onPlayerDamaged(PlayerDamagedMessage* message) {
    Entity* player = message->player;
    // Only the current survivor is looked at: the survivor of an ended wave is let go when the next one
    // is built, and a bite still queued for it names an entity that no longer exists.
    if (!isAlive || !player || player != ActorServices::player || !player->space)
        return;
    auto* health = player->get<HealthCom>();
    if (!health)
        return;

    health->current -= message->damage;
    const platform::SceneNode& camera = *G::camera()->node();
    ActorServices::factories()->createEffect(TemplateType::of<FullScreenHurtEffect>(), camera.x, camera.y, 0, 0);
    hasTakenRoundDamage = true;

    if (health->current > 0) {
        G::sound()->playFx(AssetsSound::PLAYERHURTSOUND);
        return;
    }
    auto* lifetime = player->createComponent<TimeToLiveCom>();
    lifetime->seconds = 0;
    player->add(lifetime);
    G::sound()->playFx(AssetsSound::PLAYERDEADSOUND);
    isAlive = false;
    openGameOver();
}

void PlayerDamagedSystem::openGameOver() {
    platform::SceneNode* uiRoot = BattleServices::battle ? BattleServices::battle->uiRoot() : nullptr;
    if (!uiRoot)
        return;
    _gameOver = std::make_shared<GameOverUi>(*uiRoot);
    _gameOver->onQuit = []() { G::scenes()->setScene(std::make_shared<MainMenuScene>()); };
    _gameOver->onReplay = []() { G::scenes()->setScene(std::make_shared<BattleScene>()); };
    // Not one of the actor space's tweens: the panel starts on time through a pause. A panel that went
    // with its battle meanwhile is not started.
    std::weak_ptr<GameOverUi> panel = _gameOver;
    G::tweener()->delayedCall(GAME_OVER_DELAY, [panel]() {
        if (std::shared_ptr<GameOverUi> open = panel.lock())
            open->start();
    });
}
