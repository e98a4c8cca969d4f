#include "DevScenes.h"

#include <cmath>
#include "Constants.h"
#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"

#include "framework/scenes/BaseScene.h"
#include "game/battle/ActorServices.h"
#include "game/battle/ActorSpace.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/GPlayerModel.h"
#include "game/battle/actors/templates/Factories.h"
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
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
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

protected:
    void show(Entity& entity) {
        _space->engine()->addEntity(&entity);
        place(entity);
    }
    // Puts the actor's view on the layer at its body's place.
    void place(Entity& entity) {
        platform::SceneNode* view = entity.get<DisplayCom>()->instance.get();
        if (const auto* body = entity.get<BodyCom>())
            view->setPosition(static_cast<float>(body->instance->x()),
                              static_cast<float>(body->instance->y()));
        _space->root()->addChild(entity.get<DisplayCom>()->instance);
    }

    std::unique_ptr<ActorSpace> _space;
    std::unique_ptr<Entity> _floor;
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
            place(*enemy);
            enemy->get<EnemyCom>()->rotation->setValue(angle + M_PI);
            if (i % 2 == 0) {
                HealthCom& health = *enemy->get<HealthCom>();
                health.current = health.max * 3 / 5;
            }
        }
    }
};

}  // namespace

const std::vector<DevScene>& devScenes() {
    static const std::vector<DevScene> scenes = {
        {"survivor", "the floor with a survivor on it, armed and turned",
         []() -> std::shared_ptr<BaseScene> { return std::make_shared<SurvivorScene>(); }},
        {"enemies", "the seven enemy kinds round a survivor, facing it, every other one hurt",
         []() -> std::shared_ptr<BaseScene> { return std::make_shared<EnemiesScene>(); }},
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
