#include "DevScenes.h"

#include "Constants.h"
#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/scenes/BaseScene.h"
#include "framework/scenes/SceneManager.h"
#include "framework/utility/MessageBuffer.h"
#include "game/battle/ActorSpace.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/SpeedPowerupCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/GPlayerModel.h"
#include "game/battle/actors/systems/HudUiSystem.h"
#include "game/battle/actors/templates/LevelFactory.h"
#include "game/battle/actors/templates/PlayerFactory.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "game/battle/ui/UiModel.h"
#include "game/battle/ui/UiSpace.h"
#include "game/battle/waves/WaveManager.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/upgrades/UpgradeSceneUi.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"

namespace headless {

// The floor and a survivor in an actor space, and for the interface screens what the battle builds
// around it (BattleServices: the message buffer, the heads-up model, the two spaces, the overlay scene
// manager, the wave director in its first wave). The actor space runs no system but the heads-up feed:
// the scene puts the views on the actor layer and gives the survivor its weapon pose and facing itself,
// as the display, equip and turning systems of the battle do. The director never updates (its pulses
// would buy enemies).
class DevBattle : public BaseScene {
public:
    enum class Screen { Survivor, Hud, Shop };
    static constexpr double FACING = -0.6;  // radians: up and to the right

    explicit DevBattle(Screen screen) : _screen(screen) {}

    void onEnter() override {
        auto actorLayer = platform::SceneNode::create("ActorLayer");
        actorLayer->cameraGroup = Constants::GAME_CAM_MASK;
        root()->addChild(actorLayer);
        if (_screen == Screen::Survivor) {
            _space = std::make_unique<ActorSpace>(actorLayer, std::vector<ActorSpace::SystemEntry>{}, false);
            _space->init();
            addSurvivor();
            return;
        }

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
        BattleServices::_messages = _messages.get();
        BattleServices::_uiModel = _model.get();
        BattleServices::_actorSpace = _space.get();
        BattleServices::_waves = _waves.get();
        BattleServices::_subScenes = _overlays.get();
        BattleServices::_uiSpace = _hud.get();
        _space->init();
        _hud->init();

        ProfileData& profile = *G::save()->profile();
        profile.setMoney(1250);
        Entity& survivor = addSurvivor();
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
        if (_hud)
            _hud->update(time);
        if (_messages)
            _messages->update();
    }

    void onExit() override {
        _shop.reset();  // never closed: nothing is saved
        if (_hud) {
            _overlays->clear();
            _overlays->destroy(*G::renderer());
            _hud->dispose();
        }
        _space->dispose();
        if (_messages)
            _messages->dispose();
        if (_hud) {
            BattleServices::_uiSpace = nullptr;
            BattleServices::_subScenes = nullptr;
            BattleServices::_waves = nullptr;
            BattleServices::_actorSpace = nullptr;
            BattleServices::_uiModel = nullptr;
            BattleServices::_messages = nullptr;
        }
    }

private:
    Entity& addSurvivor() {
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
        return *survivor;
    }

    void show(Entity& entity) {
        _space->engine()->addEntity(&entity);
        platform::SceneNode* view = entity.get<DisplayCom>()->instance.get();
        if (const auto* body = entity.get<BodyCom>())
            view->setPosition(static_cast<float>(body->instance->x()),
                              static_cast<float>(body->instance->y()));
        _space->root()->addChild(entity.get<DisplayCom>()->instance);
    }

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

namespace {

template <DevBattle::Screen screen>
std::shared_ptr<BaseScene> makeBattle() {
    return std::make_shared<DevBattle>(screen);
}

}  // namespace

const std::vector<DevScene>& devScenes() {
    static const std::vector<DevScene> scenes = {
        {"survivor", "the floor with a survivor on it, armed and turned",
         &makeBattle<DevBattle::Screen::Survivor>},
        {"hud", "the survivor under the heads-up display in the first wave; its pause button pauses",
         &makeBattle<DevBattle::Screen::Hud>},
        {"shop", "the upgrade shop over that battle, with coins and a few upgrades bought",
         &makeBattle<DevBattle::Screen::Shop>},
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
