/*
 * Supplies the steps from which an enemy is assembled. The entity, its health and its kit come
 * first from begin and travel together as Begun. The view and body are attached next, and
 * addStates comes last because it reads the view back from the entity. The kit is shared by these
 * steps: it lends the entity its bounds component and its machine.
 */
#include "game/battle/actors/templates/enemies/EnemyTemplateContext.h"

#include "AssetsTextureAtlasATF.h"
#include "G.h"
#include "app/BodyPool.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/EnemyPerceptionCom.h"
#include "game/battle/actors/components/EnemySpawnStateCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/GHealthRenderer.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/texture/TextureAtlas.h"

platform::PhysicsBody* EnemyTemplateContext::take(double radius, const platform::ShapeFilter& filter) {
    platform::PhysicsBody* body = BodyPool::createBody(radius, filter, &ActorConstants::BODY_CB_ENEMIES,
                                                       false, platform::BodyType::Dynamic);
    // The pool may give no body; null is then passed on to the caller, who must check it, as
    // addBody takes a reference.
    if (body) {
        body->clearMass();
        body->setAngularVelocity(0);
    }
    return body;
}

platform::PhysicsBody* EnemyTemplateContext::createBody(double radius) {
    return take(radius, _filter);
}

platform::PhysicsBody* EnemyTemplateContext::createNonCollidedBody(double radius) {
    return take(radius, _filter2);
}

platform::TextureAtlas* EnemyTemplateContext::atlas() {
    return G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASENEMIES);
}

EnemyTemplateContext::Begun EnemyTemplateContext::begin(int health, ClassKey states) {
    Entity* entity = ActorServices::engine()->createPoolableEntity();
    auto* healthCom = entity->createComponent<HealthCom>();
    HealthCom::init(healthCom, health);
    entity->add(healthCom);
    // The cast is unchecked, so the class key must name a class derived from EnemyStateKit.
    auto* kit = static_cast<EnemyStateKit*>(entity->createComponent(states));
    return {entity, healthCom, kit};
}

platform::SceneNodePtr EnemyTemplateContext::createHealthBar(const HealthCom& health) {
    platform::SceneNodePtr bar = platform::SceneNode::create();
    bar->setPosition(0, -8);
    bar->setScale(1.5f);
    const platform::TextureAtlas* enemies = atlas();
    // The renderer is given a pointer to the health component, not a number. Without the atlas
    // both textures are null.
    bar->addComponent<GHealthRenderer>()->initialise(
        &health, enemies ? enemies->getTexture("HealthBar") : nullptr,
        enemies ? enemies->getTexture("HealthBarFill") : nullptr);
    return bar;
}

void EnemyTemplateContext::addBody(const Begun& enemy, platform::SceneNodePtr view, int z,
                                   platform::PhysicsBody& body, double x, double y) {
    Entity& entity = *enemy.entity;
    auto* display = entity.createComponent<DisplayCom>();
    display->instance = std::move(view);
    display->z = z;
    entity.add(display);

    body.setPosition(x, y);
    auto* bodyCom = entity.createComponent<BodyCom>();
    bodyCom->instance = &body;
    entity.add(bodyCom);

    auto* glue = entity.createComponent<BodyDisplayGlueCom>();
    glue->xy = true;
    // Body rotation is not copied to the view; the view's turning goes through the value that
    // EnemyCom::rotation points to.
    glue->r = false;
    entity.add(glue);

    enemy.kit->bounds.bounds = &ActorConstants::LEVEL_BOUNDS;
    // This component is a member of the kit, not a separate object, so the kit must last as long
    // as the entity uses it.
    entity.add(&enemy.kit->bounds);
    entity.add(entity.createComponent<EnemyPerceptionCom>());
}

EnemySpawnStateCom* EnemyTemplateContext::createSpawnState(const Begun& enemy) {
    auto* spawn = enemy.entity->createComponent<EnemySpawnStateCom>();
    spawn->targetSeconds = ActorConstants::DEFAULT_ENEMY_SPAWN_SECONDS;
    // The component comes from a pool, so the elapsed time is set back to 0 for the new enemy.
    spawn->elapsed = 0;
    return spawn;
}

// Call this after addBody: the rotation lookup below dereferences the entity's DisplayCom and its
// view without a check.
void EnemyTemplateContext::addStates(const Begun& enemy, const EnemyStateKit::Components& components,
                                     int gold) {
    Entity& entity = *enemy.entity;
    EntityStateMachine& machine = enemy.kit->bind(&entity, components);
    // The machine must be bound first, because entering the state takes the spawn component from
    // the slot bind has just filled.
    machine.changeState(EnemyCom::SPAWN);

    auto* enemyCom = entity.createComponent<EnemyCom>();
    enemyCom->gold = gold;
    enemyCom->state = &machine;
    GActorRotationModel* model = entity.get<DisplayCom>()->instance->getComponent<GActorRotationModel>();
    // This points into the view's own model, so writing through it turns the view; a view without
    // that model gives null.
    enemyCom->rotation = model ? &model->rotation : nullptr;
    entity.add(enemyCom);
}
