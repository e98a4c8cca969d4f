#include "DevScenes.h"

#include "Constants.h"
#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/scenes/BaseScene.h"
#include "framework/scenes/SceneManager.h"
#include "game/battle/ActorSpace.h"
#include "game/battle/BattleContext.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/GPlayerModel.h"
#include "game/battle/actors/templates/LevelFactory.h"
#include "game/battle/actors/templates/PlayerFactory.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "game/battle/waves/WaveManager.h"
#include "game/gameover/GameOverUi.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/MainMenuScene.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Camera.h"

namespace headless {

namespace {

// The floor and a survivor in an actor space without systems: the scene puts the views on the actor
// layer and gives the survivor its weapon pose and facing itself, as the display, equip and turning
// systems of the battle do.
class SurvivorScene : public BaseScene {
public:
    static constexpr double FACING = -0.6;  // radians: up and to the right

    void onEnter() override {
        auto layer = platform::SceneNode::create("ActorLayer");
        layer->cameraGroup = Constants::GAME_CAM_MASK;
        root()->addChild(layer);
        _space = std::make_unique<ActorSpace>(layer, std::vector<ActorSpace::SystemEntry>{}, false);
        _space->init();

        _floor = LevelFactory::createFloor();
        show(*_floor);
        Entity* survivor = PlayerFactory::createEntity(480, 320, TemplateType::of<Pistol>());
        show(*survivor);
        const PlayerCom& player = *survivor->get<PlayerCom>();
        player.rotation->weapon = survivor->get<WeaponCom>()->data;
        player.rotation->idle();
        player.rotation->rotation.setValue(FACING);
        player.model->radius.setValue(survivor->get<WeaponCom>()->data->range);

        const platform::PhysicsBody& body = *survivor->get<BodyCom>()->instance;
        G::camera()->node()->setPosition(static_cast<float>(body.x()), static_cast<float>(body.y()));
    }

    void onUpdate(double time) override { _space->update(time); }

private:
    void show(Entity& entity) {
        _space->engine()->addEntity(&entity);
        platform::SceneNode* view = entity.get<DisplayCom>()->instance.get();
        if (const auto* body = entity.get<BodyCom>())
            view->setPosition(static_cast<float>(body->instance->x()),
                              static_cast<float>(body->instance->y()));
        _space->root()->addChild(entity.get<DisplayCom>()->instance);
    }

    std::unique_ptr<ActorSpace> _space;
    std::unique_ptr<Entity> _floor;
};

// The lost game-over panel of a battle that ended in wave 6 with 73 kills, 2 rounds without damage, 4
// pickups and 120 coins gained: a battle on the scene's root with those numbers, and the panel on its
// interface root, started at once. Its rating (1350) beats a fresh profile's high score: the badge shows
// and the save record is written with the new high score and the coins. Quit opens the main menu.
class GameOverScene : public BaseScene {
public:
    void onEnter() override {
        _battle = std::make_unique<BattleContext>(root());
        _battle->start();
        BattleServices::waves()->data().currentWave = 6;
        BattleServices::kills = 73;
        BattleServices::noDamageRounds = 2;
        BattleServices::pickups = 4;
        ProfileData& profile = *G::save()->profile();
        profile.setMoney(profile.money() + 120);

        _panel = std::make_shared<GameOverUi>(*_battle->uiRoot());
        _panel->onQuit = []() { G::scenes()->setScene(std::make_shared<MainMenuScene>()); };
        _panel->onReplay = []() { G::scenes()->setScene(std::make_shared<GameOverScene>()); };
        _panel->start();
    }

    void onExit() override {
        _panel.reset();
        _battle->stop();
    }

private:
    std::unique_ptr<BattleContext> _battle;
    std::shared_ptr<GameOverUi> _panel;
};

}  // namespace

const std::vector<DevScene>& devScenes() {
    static const std::vector<DevScene> scenes = {
        {"survivor", "the floor with a survivor on it, armed and turned",
         []() -> std::shared_ptr<BaseScene> { return std::make_shared<SurvivorScene>(); }},
        {"gameover", "the lost game-over panel of a battle that ended in wave 6, a new high score",
         []() -> std::shared_ptr<BaseScene> { return std::make_shared<GameOverScene>(); }},
    };
    return scenes;
}

const DevScene* findDevScene(std::string_view name) {
    for (const DevScene& scene : devScenes()) {
        if (scene.name == name)
            return &scene;
    }
    return nullptr;
}

}  // namespace headless
