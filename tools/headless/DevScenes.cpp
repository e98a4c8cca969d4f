#include "DevScenes.h"

#include <cmath>

#include "Constants.h"
#include "G.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/math/Angle.h"
#include "framework/scenes/BaseScene.h"
#include "game/battle/ActorServices.h"
#include "game/battle/ActorSpace.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/GPlayerModel.h"
#include "game/battle/actors/systems/CollectableSpawnerSystem.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/LevelFactory.h"
#include "game/battle/actors/templates/PlayerFactory.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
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

protected:
    void show(Entity& entity) {
        _space->engine()->addEntity(&entity);
        place(entity);
    }
    // Puts the view of an entity of the engine onto the actor layer, at its body.
    void place(Entity& entity) {
        platform::SceneNode* view = entity.get<DisplayCom>()->instance.get();
        if (const auto* body = entity.get<BodyCom>())
            view->setPosition(static_cast<float>(body->instance->x()),
                              static_cast<float>(body->instance->y()));
        _space->root()->addChild(entity.get<DisplayCom>()->instance);
    }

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
            place(*_space->engine()->entityList.tail);
        }
    }
};

}  // namespace

const std::vector<DevScene>& devScenes() {
    static const std::vector<DevScene> scenes = {
        {"survivor", "the floor with a survivor on it, armed and turned",
         []() -> std::shared_ptr<BaseScene> { return std::make_shared<SurvivorScene>(); }},
        {"pickups", "the survivor with the eight pickups around it",
         []() -> std::shared_ptr<BaseScene> { return std::make_shared<PickupsScene>(); }},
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
