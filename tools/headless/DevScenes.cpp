#include "DevScenes.h"

#include <cmath>

#include <algorithm>
#include <typeinfo>

#include "AssetsTextureAtlasATF.h"
#include "Constants.h"
#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/math/Angle.h"

#include "framework/scenes/BaseScene.h"
#include "game/battle/ActorServices.h"
#include "game/battle/ActorSpace.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/ActorConstants.h"
#include "framework/scenes/SceneManager.h"
#include "game/battle/BattleContext.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/EnemyPerceptionCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/GPlayerModel.h"
#include "game/battle/actors/systems/CollectableSpawnerSystem.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/systems/ActorPerceptionSystem.h"
#include "game/battle/actors/systems/CameraSourceSystem.h"
#include "game/battle/actors/systems/DisplaySystem.h"
#include "game/battle/actors/systems/FireRateSystem.h"
#include "game/battle/actors/systems/KeepInBoundsSystem.h"
#include "game/battle/actors/systems/LinearVelocitySystem.h"
#include "game/battle/actors/systems/PhysicsBodySystem.h"
#include "game/battle/actors/systems/PlayerInputMovementSystem.h"
#include "game/battle/actors/systems/PlayerReloadSystem.h"
#include "game/battle/actors/systems/PlayerRotationSystem.h"
#include "game/battle/actors/systems/PlayerShootingSystem.h"
#include "game/battle/actors/systems/PlayerWeaponEquipSystem.h"
#include "game/battle/actors/systems/PowerupSystem.h"
#include "game/battle/actors/systems/SpeechSystem.h"
#include "game/battle/actors/systems/TimeToLiveSystem.h"
#include "game/battle/actors/templates/LevelFactory.h"
#include "game/battle/actors/templates/PlayerFactory.h"
#include "game/battle/actors/templates/enemies/ArmouredBrute.h"
#include "game/battle/actors/templates/enemies/ArmouredFatMartha.h"
#include "game/battle/actors/templates/enemies/ArmouredZombie.h"
#include "game/battle/actors/templates/enemies/Brute.h"
#include "game/battle/actors/templates/enemies/FatMartha.h"
#include "game/battle/actors/templates/enemies/Spore.h"
#include "game/battle/actors/templates/enemies/Zombie.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "game/battle/ui/UiModel.h"
#include "game/battle/waves/WaveManager.h"
#include "game/gameover/GameOverUi.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/MainMenuScene.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Sprite.h"
#include "framework/utility/MessageBuffer.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/SpeedPowerupCom.h"
#include "game/battle/actors/systems/HudUiSystem.h"
#include "game/battle/ui/UiSpace.h"
#include "game/persistance/ProfileData.h"
#include "game/upgrades/UpgradeSceneUi.h"
#include "platform/scene/Engine2D.h"

namespace headless {

// What a battle context would publish for the battle's systems: the actor space and the heads-up model.
class DevBattle {
public:
    static void publish(AbstractSpace* actorSpace, UiModel* uiModel) {
        BattleServices::_actorSpace = actorSpace;
        BattleServices::_uiModel = uiModel;
    }
    // Everything the battle's interface reads of a battle: the message buffer, the heads-up model, the
    // two spaces, the overlay scene manager and the wave director (all none to clear them).
    static void publishAll(MessageBuffer* messages, UiModel* uiModel, AbstractSpace* actorSpace,
                           WaveManager* waves, SceneManager* subScenes, AbstractSpace* uiSpace) {
        BattleServices::_messages = messages;
        publish(actorSpace, uiModel);
        BattleServices::_waves = waves;
        BattleServices::_subScenes = subScenes;
        BattleServices::_uiSpace = uiSpace;
    }
};

namespace {

constexpr double SURVIVOR_FACING = -0.6;  // radians: up and to the right

// Puts the actor's view on the space's layer at its body's place.
void place(ActorSpace& space, Entity& entity) {
    platform::SceneNode* view = entity.get<DisplayCom>()->instance.get();
    if (const auto* body = entity.get<BodyCom>())
        view->setPosition(static_cast<float>(body->instance->x()), static_cast<float>(body->instance->y()));
    space.root()->addChild(entity.get<DisplayCom>()->instance);
}

// Adds the actor to the space's engine and puts its view on the layer.
void show(ActorSpace& space, Entity& entity) {
    space.engine()->addEntity(&entity);
    place(space, entity);
}

// The floor (kept by the caller) and a survivor from the player builder at the level's centre with the
// pistol, given its weapon pose and facing as the equip and turning systems would; the game camera on it.
Entity& standSurvivor(ActorSpace& space, std::unique_ptr<Entity>& floor) {
    floor = LevelFactory::createFloor();
    show(space, *floor);
    Entity* survivor = PlayerFactory::createEntity(480, 320, TemplateType::of<Pistol>());
    show(space, *survivor);
    const PlayerCom& player = *survivor->get<PlayerCom>();
    player.rotation->weapon = survivor->get<WeaponCom>()->data;
    player.rotation->idle();
    player.rotation->rotation.setValue(SURVIVOR_FACING);
    player.model->radius.setValue(survivor->get<WeaponCom>()->data->range);

    const platform::PhysicsBody& body = *survivor->get<BodyCom>()->instance;
    G::camera()->node()->setPosition(static_cast<float>(body.x()), static_cast<float>(body.y()));
    return *survivor;
}

// The floor and a survivor in an actor space without systems: the scene puts the views on the actor
// layer and gives the survivor its weapon pose and facing itself, as the display, equip and turning
// systems of the battle do.
class SurvivorScene : public BaseScene {
public:
    void onEnter() override {
        auto layer = platform::SceneNode::create("ActorLayer");
        layer->cameraGroup = Constants::GAME_CAM_MASK;
        root()->addChild(layer);
        _space = std::make_unique<ActorSpace>(layer, std::vector<ActorSpace::SystemEntry>{}, false);
        _space->init();
        standSurvivor(*_space, _floor);
    }

    void onUpdate(double time) override { _space->update(time); }

protected:
    std::unique_ptr<ActorSpace> _space;

private:
    std::unique_ptr<Entity> _floor;
};

// The survivor with the eight pickups around it, made by their templates through the template registry,
// in the pickup table's order clockwise from the right; their views pop in and breathe.
class PickupsScene : public SurvivorScene {
public:
    static constexpr double RING = 120;  // units from the survivor

    void onEnter() override {
        SurvivorScene::onEnter();
        const auto& kinds = CollectableSpawnerSystem::collectables;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const double angle =
                Angle::TWO_PI * (static_cast<double>(i) + 0.5) / static_cast<double>(kinds.size());
            ActorServices::factories()->createCollectable(kinds[i], 480 + std::cos(angle) * RING,
                                                          320 + std::sin(angle) * RING);
            place(*_space, *_space->engine()->entityList.tail);
        }
    }
};

// The seven enemy kinds on the floor in a ring around a survivor, each turned to face it, every other one
// hurt so that its health bar shows. As in the survivor's scene no system runs: the scene puts the bodies
// into the physics world and the views on the actor layer, and turns the enemies itself. Their clips play.
class EnemiesScene : public SurvivorScene {
public:
    static constexpr double RING = 105;

    void onEnter() override {
        SurvivorScene::onEnter();
        const TemplateType kinds[] = {
            TemplateType::of<Zombie>(),    TemplateType::of<ArmouredZombie>(),
            TemplateType::of<Brute>(),     TemplateType::of<ArmouredBrute>(),
            TemplateType::of<FatMartha>(), TemplateType::of<ArmouredFatMartha>(),
            TemplateType::of<Spore>(),
        };
        const int count = static_cast<int>(std::size(kinds));
        for (int i = 0; i < count; ++i) {
            const double angle = -2.4 + 4.8 * i / (count - 1);  // round the survivor's right side
            const double x = 480 + std::cos(angle) * RING;
            const double y = 320 + std::sin(angle) * RING;
            Entity* enemy = ActorServices::factories()->createEnemy(kinds[i], x, y);
            if (!enemy)
                continue;
            ActorServices::physics()->addBody(*enemy->get<BodyCom>()->instance);
            place(*_space, *enemy);
            enemy->get<EnemyCom>()->rotation->setValue(angle + M_PI);
            if (i % 2 == 0) {
                HealthCom& health = *enemy->get<HealthCom>();
                health.current = health.max * 3 / 5;
            }
        }
    }
};

// A stationary target: an enemy that never moves nor acts, made directly with its own kinematic body and
// a walker's look (feet, torso, heads), which the targeting pass turns towards the survivor.
class TargetDummy final : public Entity {
public:
    TargetDummy(double x, double y) : _body(8, platform::BodyType::Kinematic) {
        _body.setPosition(x, y);
        _body.setFilter(
            platform::ShapeFilter{ActorConstants::BODY_MASK_ENEMIES, platform::ShapeFilter::ALL_BITS,
                                  ActorConstants::BODY_MASK_ENEMIES, platform::ShapeFilter::ALL_BITS});
        _body.addCallbackType(ActorConstants::BODY_CB_ENEMIES);

        const platform::TextureAtlas* atlas = G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASENEMIES);
        platform::SceneNodePtr view = platform::SceneNode::create("TargetDummy");
        for (const char* image :
             {"ZombieFeetWalk0", "ZombieTorsoWalk0", "ZombieHeadBottom", "ZombieHeadTop"}) {
            platform::SceneNodePtr part = platform::SceneNode::create();
            part->addComponent<platform::Sprite>(atlas, image);
            view->addChild(part);
        }
        auto* look = view->addComponent<GActorRotationModel>();

        auto* display = createComponent<DisplayCom>();
        display->instance = view;
        display->z = ActorConstants::LAYER_ENEMY;
        add(display);
        auto* body = createComponent<BodyCom>();
        body->instance = &_body;
        add(body);
        auto* glue = createComponent<BodyDisplayGlueCom>();
        glue->xy = true;
        add(glue);
        auto* health = createComponent<HealthCom>();
        HealthCom::init(health, 100);
        add(health);
        auto* enemy = createComponent<EnemyCom>();
        enemy->rotation = &look->rotation;
        add(enemy);
        add(createComponent<EnemyPerceptionCom>());
    }
    // It leaves its engine while its body still exists.
    ~TargetDummy() override { destroy(); }

private:
    platform::PhysicsBody _body;
};

// The systems of the survivor's road, in the battle's order: bodies, views, the fire timer, steering,
// targeting, power-ups, equipping, turning, reloading, shooting, velocities, the camera, the level's
// bounds, speech and lifetimes.
std::vector<ActorSpace::SystemEntry> roadSystems() {
    const std::type_info* road[] = {
        &typeid(PhysicsBodySystem),         &typeid(DisplaySystem),         &typeid(FireRateSystem),
        &typeid(PlayerInputMovementSystem), &typeid(ActorPerceptionSystem), &typeid(PowerupSystem),
        &typeid(PlayerWeaponEquipSystem),   &typeid(PlayerRotationSystem),  &typeid(PlayerReloadSystem),
        &typeid(PlayerShootingSystem),      &typeid(LinearVelocitySystem),  &typeid(CameraSourceSystem),
        &typeid(KeepInBoundsSystem),        &typeid(SpeechSystem),          &typeid(TimeToLiveSystem)};
    std::vector<ActorSpace::SystemEntry> systems;
    for (const ActorSpace::SystemEntry& entry : ActorSpace::SYSTEMS()) {
        if (std::any_of(std::begin(road), std::end(road),
                        [&](const std::type_info* t) { return *t == *entry.type; }))
            systems.push_back(entry);
    }
    return systems;
}

// The survivor on the floor with the systems of its road and a target dummy up and to the right, in
// range: taps and drags steer it, it turns to the dummy, fires the pistol at its rate, empties the
// magazine and reloads. Nothing takes the hits (the shots fly on) and no enemy comes.
class RoadScene : public BaseScene {
public:
    static constexpr double DUMMY_X = 640;
    static constexpr double DUMMY_Y = 250;

    ~RoadScene() override { close(); }

    void onEnter() override {
        auto layer = platform::SceneNode::create("ActorLayer");
        layer->cameraGroup = Constants::GAME_CAM_MASK;
        root()->addChild(layer);
        _space = std::make_unique<ActorSpace>(layer, roadSystems(), false);
        DevBattle::publish(_space.get(), &_uiModel);  // before init: steering listens to the space
        _space->init();

        _floor = LevelFactory::createFloor();
        _space->engine()->addEntity(_floor.get());
        ActorServices::player = PlayerFactory::createEntity(480, 320, TemplateType::of<Pistol>());
        _space->engine()->addEntity(ActorServices::player);
        _dummy = std::make_unique<TargetDummy>(DUMMY_X, DUMMY_Y);
        _space->engine()->addEntity(_dummy.get());
    }

    void onUpdate(double time) override {
        if (_space)
            _space->update(time);
    }

    void onExit() override { close(); }

private:
    void close() {
        if (!_space)
            return;
        _space.reset();
        ActorServices::player = nullptr;
        DevBattle::publish(nullptr, nullptr);
    }

    UiModel _uiModel;
    std::unique_ptr<Entity> _floor;
    std::unique_ptr<TargetDummy> _dummy;
    std::unique_ptr<ActorSpace> _space;
};

// A game-over panel: a battle on the scene's root with a battle's numbers, and the panel on its interface
// root, started at once. Lost: a battle that ended in wave 6 with 73 kills, 2 rounds without damage, 4
// pickups and 120 coins gained. Won: a battle through all 20 waves with 412 kills, 9 rounds without damage,
// 17 pickups and 2400 coins gained. Either rating (1350, 6340) beats a fresh profile's high score: the
// badge shows and the save record is written with the new high score and the coins. Quit opens the main
// menu, New Game shows the panel again.
class GameOverScene : public BaseScene {
public:
    explicit GameOverScene(bool won) : _won(won) {}

    void onEnter() override {
        _battle = std::make_unique<BattleContext>(root());
        _battle->start();
        BattleServices::waves()->data().currentWave = _won ? 20 : 6;
        BattleServices::kills = _won ? 412 : 73;
        BattleServices::noDamageRounds = _won ? 9 : 2;
        BattleServices::pickups = _won ? 17 : 4;
        ProfileData& profile = *G::save()->profile();
        profile.setMoney(profile.money() + (_won ? 2400 : 120));

        _panel = std::make_shared<GameOverUi>(*_battle->uiRoot());
        _panel->isWinner = _won;
        _panel->onQuit = []() { G::scenes()->setScene(std::make_shared<MainMenuScene>()); };
        const bool won = _won;
        _panel->onReplay = [won]() { G::scenes()->setScene(std::make_shared<GameOverScene>(won)); };
        _panel->start();
    }

    void onExit() override {
        _panel.reset();
        _battle->stop();
    }

private:
    bool _won;
    std::unique_ptr<BattleContext> _battle;
    std::shared_ptr<GameOverUi> _panel;
};

// The floor and a survivor in an actor space, and what the battle builds around it for its interface
// (the message buffer, the heads-up model, the two spaces, the overlay scene manager, the wave director in
// its first wave): the heads-up display, and for the shop screen the upgrade shop over it. The actor space
// runs no system but the heads-up feed; the director never updates (its pulses would buy enemies).
class InterfaceScene : public BaseScene {
public:
    enum class Screen { Hud, Shop };
    explicit InterfaceScene(Screen screen) : _screen(screen) {}

    void onEnter() override {
        auto actorLayer = platform::SceneNode::create("ActorLayer");
        actorLayer->cameraGroup = Constants::GAME_CAM_MASK;
        root()->addChild(actorLayer);
        auto uiLayer = platform::SceneNode::create("UiLayer");
        uiLayer->cameraGroup = Constants::DEFAULT_CAM_MASK;
        uiLayer->tappable = true;
        root()->addChild(uiLayer);
        _messages = std::make_unique<MessageBuffer>(*G::pool());
        _model = std::make_unique<UiModel>();
        _space = std::make_unique<ActorSpace>(
            actorLayer, std::vector<ActorSpace::SystemEntry>{ActorSpace::SystemEntry::of<HudUiSystem>()},
            false);
        _waves = std::make_unique<WaveManager>(WaveData::battleSettings());
        _waves->init();
        _overlays = std::make_unique<SceneManager>(uiLayer);
        _overlays->init(*G::renderer());
        _hud = std::make_unique<UiSpace>(uiLayer);
        DevBattle::publishAll(_messages.get(), _model.get(), _space.get(), _waves.get(), _overlays.get(),
                              _hud.get());
        _space->init();
        _hud->init();

        ProfileData& profile = *G::save()->profile();
        profile.setMoney(1250);
        Entity& survivor = standSurvivor(*_space, _floor);
        HealthCom::init(survivor.get<HealthCom>(), 3);
        survivor.get<HealthCom>()->current = 2;
        survivor.add(survivor.createComponent<SpeedPowerupCom>());
        _waves->nextWave();
        if (_screen != Screen::Shop)
            return;

        _hud->setVisible(false);
        for (auto [row, col] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}})
            profile.unlocks[row][col] = true;
        _shop = std::make_unique<UpgradeSceneUi>(*uiLayer);
        _shop->init();
    }

    void onUpdate(double time) override {
        _space->update(time);
        _hud->update(time);
        _messages->update();
    }

    void onExit() override {
        _shop.reset();  // never closed: nothing is saved
        _overlays->clear();
        _overlays->destroy(*G::renderer());
        _hud->dispose();
        _space->dispose();
        _messages->dispose();
        DevBattle::publishAll(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }

private:
    Screen _screen;
    std::unique_ptr<MessageBuffer> _messages;
    std::unique_ptr<UiModel> _model;
    std::unique_ptr<ActorSpace> _space;
    std::unique_ptr<WaveManager> _waves;
    std::unique_ptr<SceneManager> _overlays;
    std::unique_ptr<UiSpace> _hud;
    std::unique_ptr<UpgradeSceneUi> _shop;
    std::unique_ptr<Entity> _floor;
};

}  // namespace

const std::vector<DevScene>& devScenes() {
    static const std::vector<DevScene> scenes = {
        {"survivor", "the floor with a survivor on it, armed and turned",
         []() -> std::shared_ptr<BaseScene> { return std::make_shared<SurvivorScene>(); }},
        {"pickups", "the survivor with the eight pickups around it",
         []() -> std::shared_ptr<BaseScene> { return std::make_shared<PickupsScene>(); }},
        {"road", "the survivor's systems with a target dummy: taps steer, it aims, fires and reloads",
         []() -> std::shared_ptr<BaseScene> { return std::make_shared<RoadScene>(); }},
        {"gameover", "the lost game-over panel of a battle that ended in wave 6, a new high score",
         []() -> std::shared_ptr<BaseScene> { return std::make_shared<GameOverScene>(false); }},
        {"won", "the won game-over panel of a battle through all 20 waves, a new high score",
         []() -> std::shared_ptr<BaseScene> { return std::make_shared<GameOverScene>(true); }},
        {"enemies", "the seven enemy kinds round a survivor, facing it, every other one hurt",
         []() -> std::shared_ptr<BaseScene> { return std::make_shared<EnemiesScene>(); }},
        {"hud", "the survivor under the heads-up display in the first wave; its pause button pauses",
         []() -> std::shared_ptr<BaseScene> {
             return std::make_shared<InterfaceScene>(InterfaceScene::Screen::Hud);
         }},
        {"shop", "the upgrade shop over that battle, with coins and a few upgrades bought",
         []() -> std::shared_ptr<BaseScene> {
             return std::make_shared<InterfaceScene>(InterfaceScene::Screen::Shop);
         }},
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
