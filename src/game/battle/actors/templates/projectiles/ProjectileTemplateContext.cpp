/*
 * Builds the entity for a single shot. create() takes a body, makes the tracer view with its
 * running scale tween, places and turns the body, then fills the components that tie them
 * together. The body carries the motion and the view follows it, so position and rotation are set
 * on the body alone. The finished entity is returned for the caller to add to the engine.
 */
#include "game/battle/actors/templates/projectiles/ProjectileTemplateContext.h"

#include <cmath>

#include "AssetsTextureAtlasATF.h"
#include "G.h"
#include "app/BodyPool.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/ActorServices.h"
#include "game/battle/TweenManager.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/LinearVelocityCom.h"
#include "game/battle/actors/components/ProjectileCom.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Sprite.h"
#include "platform/tween/SceneNodeTweens.h"

platform::PhysicsBody* ProjectileTemplateContext::createBody(double radius) {
    return BodyPool::createBody(radius, FILTER, &ActorConstants::BODY_CB_PROJECTILES, true,
                                platform::BodyType::Kinematic);
}

Entity* ProjectileTemplateContext::create(const ProjectileData& data, const Tracer& tracer) {
    platform::PhysicsBody* body = createBody(BODY_RADIUS);
    // With no free body the call ends here, before the entity, the view or the tween exist.
    if (!body)
        return nullptr;
    EntityEngine& engine = *ActorServices::engine();
    Entity* entity = engine.createPoolableEntity();

    platform::SceneNodePtr view = platform::SceneNode::create();
    const platform::TextureAtlas* atlas = G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASEFFECTS);
    view->addComponent<platform::Sprite>(atlas, "Tracer");
    // The pivot belongs to the shared image: every tracer sets it to the same half width.
    if (platform::Texture* image = atlas ? atlas->getTexture("Tracer") : nullptr)
        image->pivotX = image->width() / 2;
    view->scaleX = static_cast<float>(tracer.startScaleX);
    view->scaleY = 1;
    view->alpha = 1;
    // The tween works on the node itself, which stays where it is when the pointer is moved into
    // DisplayCom below.
    ActorServices::tweens()->add(G::nodeTweens()->tween(
        *view, tracer.seconds, {{platform::SceneNodeTweens::SCALE_X, tracer.endScaleX}}));

    body->setPosition(data.x, data.y);
    // atan2 gives radians from the x axis: direction (1, 0) turns the body by 0, (0, 1) by about
    // 1.571.
    body->setRotation(std::atan2(data.direction.y, data.direction.x));

    auto* display = entity->createComponent<DisplayCom>();
    display->instance = std::move(view);
    display->z = ActorConstants::LAYER_FX;
    entity->add(display);
    auto* bodyCom = entity->createComponent<BodyCom>();
    bodyCom->instance = body;
    entity->add(bodyCom);
    auto* projectile = entity->createComponent<ProjectileCom>();
    projectile->data = data;
    projectile->bounds = &ActorConstants::LEVEL_BOUNDS;
    entity->add(projectile);
    auto* glue = entity->createComponent<BodyDisplayGlueCom>();
    glue->r = true;
    glue->xy = true;
    entity->add(glue);
    auto* velocity = entity->createComponent<LinearVelocityCom>();
    // The speed equals the force only if the direction has length 1: (0.6, 0.8) with force 500
    // gives (300, 400), which is 500 units per second.
    velocity->vx = data.direction.x * data.force;
    velocity->vy = data.direction.y * data.force;
    entity->add(velocity);
    return entity;
}
