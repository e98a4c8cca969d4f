/*
 * Throws one gib: a dynamic body from the body pool, a sprite node glued to it, and timers that
 * leave decals behind it. create() takes the body first, builds the entity around it and gives
 * each timer the entity, the body and the trail type. When a timer fires, Drop reads the body's
 * state at that moment and asks the factories for the decal, so the trail also follows a bounce.
 */
#include "game/battle/actors/templates/decals/GibsContext.h"

#include "G.h"
#include "app/BodyPool.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/math/Angle.h"
#include "framework/math/Random.h"
#include "game/battle/ActorServices.h"
#include "game/battle/TweenManager.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/TimeToLiveCom.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/decals/DecalTemplateContext.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Sprite.h"
#include "platform/tween/SceneNodeTweens.h"

using platform::SceneNodeTweens;

namespace {

// Bounds each velocity component, not the overall speed: a throw of (400, 400) moves at about 566.
constexpr double SPEED = 400;
// Delay and fade add up to 4 s, the same as SECONDS, so the gib is fully transparent when its
// lifetime ends; keep the three in step.
constexpr double FADE_DELAY = 3;
constexpr double FADE_SECONDS = 1;

// One of a gib's drop timers: a splat where the gib is now, turned along its flight. A gib that has gone
// (its entity no longer carries this body) drops nothing.
struct Drop {
    Entity* gib;
    platform::PhysicsBody* body;
    TemplateType trail;

    void operator()() const {
        const auto* bodyCom = gib->get<BodyCom>();
        Factories* factories = ActorServices::factories();
        // The entity is pooled and may carry another body by now, so finding a BodyCom is not
        // enough and its body is compared too.
        if (!bodyCom || bodyCom->instance != body || !factories)
            return;
        factories->createDecal(trail, body->x(), body->y(), body->velocityX(), body->velocityY());
    }
};

}  // namespace

Entity* GibsContext::create(double x, double y, std::string_view image, TemplateType trail) {
    platform::PhysicsBody* body =
        BodyPool::createBody(RADIUS, FILTER, nullptr, false, platform::BodyType::Dynamic);
    // Checked before anything else is made, so that a failed throw leaves no entity, node or tween
    // behind.
    if (!body)
        return nullptr;
    Entity* entity = ActorServices::engine()->createPoolableEntity();

    platform::SceneNodePtr node = platform::SceneNode::create();
    node->addComponent<platform::Sprite>(DecalTemplateContext::atlas(), image);
    platform::TweenOptions fade;
    fade.delay = FADE_DELAY;
    ActorServices::tweens()->add(
        G::nodeTweens()->tween(*node, FADE_SECONDS, {{SceneNodeTweens::ALPHA, 0}}, fade));

    body->clearMass();
    body->setPosition(x, y);
    // Two locals fix the order of the draws, x before y; as arguments of one call, their order
    // would be unspecified in C++.
    const double vx = Random::randomMinMax(-SPEED, SPEED);
    const double vy = Random::randomMinMax(-SPEED, SPEED);
    body->setVelocity(vx, vy);
    body->setRotation(Random::next() * Angle::TWO_PI);
    body->setAngularVelocity(Random::randomMinMax(-2 * Angle::TWO_PI, 2 * Angle::TWO_PI));

    node->setPosition(static_cast<float>(x), static_cast<float>(y));
    auto* display = entity->createComponent<DisplayCom>();
    display->instance = std::move(node);
    display->z = ActorConstants::LAYER_FLOOR_FX;
    entity->add(display);
    auto* bodyCom = entity->createComponent<BodyCom>();
    bodyCom->instance = body;
    entity->add(bodyCom);
    auto* glue = entity->createComponent<BodyDisplayGlueCom>();
    glue->xy = true;
    glue->r = true;
    entity->add(glue);
    auto* life = entity->createComponent<TimeToLiveCom>();
    life->seconds = SECONDS;
    entity->add(life);

    // The last timer is due at 0.25 * 4 = 1 s, well within the gib's 4 s; a drop due after the gib
    // has gone would be skipped.
    for (int i = 0; i < DROPS; ++i)
        ActorServices::tweens()->add(G::tweener()->delayedCall(DROP_INTERVAL * i, Drop{entity, body, trail}));
    return entity;
}
