/*
 * Builds a pickup in two stages: create secures a body from the pool, then fills a pooled entity
 * with the view, the body and the rules of its life. createView starts all the tweens at once and
 * leaves their delays to put them in sequence. What tells one pickup from another comes in through
 * the image name and the gift function.
 */
#include "game/battle/actors/templates/collectables/CollectableTemplateContext.h"

#include "AssetsTextureAtlasATF.h"
#include "G.h"
#include "app/BodyPool.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "game/battle/ActorServices.h"
#include "game/battle/TweenManager.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/KeepWithinBoundsCom.h"
#include "game/battle/actors/components/TimeToLiveCom.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Sprite.h"
#include "platform/tween/SceneNodeTweens.h"

platform::PhysicsBody* CollectableTemplateContext::createBody(double radius) {
    return BodyPool::createBody(radius, FILTER, &ActorConstants::BODY_CB_COLLECTABLES, true,
                                platform::BodyType::Dynamic);
}

platform::SceneNodePtr CollectableTemplateContext::createView(std::string_view frameId) {
    using Tweens = platform::SceneNodeTweens;
    platform::SceneNodePtr view = platform::SceneNode::create();
    view->addComponent<platform::Sprite>(G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASPLAYER), frameId);
    // Set before the tweens are made: the pop-in is given only its end values, so it grows from
    // this scale and transparency.
    view->scaleX = static_cast<float>(START_SCALE);
    view->scaleY = static_cast<float>(START_SCALE);
    view->alpha = 0;

    Tweens& tweens = *G::nodeTweens();
    // With repeat and reflect the tween runs there and back without end, so a leg of 0.5 s makes a
    // cycle of 1 s.
    platform::TweenOptions slowPulse;
    slowPulse.delay = SLOW_PULSE_DELAY;
    slowPulse.repeat = true;
    slowPulse.reflect = true;
    // The warning pulse starts from wherever the slow pulse has got to and takes the scale over from it,
    // which ends the slow pulse.
    platform::TweenOptions warning;
    // Starts at 5.5 s with legs of 0.25 s, so about five full pulses fit into the 2.5 s left of an
    // 8 s life.
    warning.delay = WARNING_DELAY;
    warning.repeat = true;
    warning.reflect = true;
    // The pop-in is over at 0.25 s and the slow pulse begins at 0.5 s, so the two never drive the
    // scale at the same time.
    const platform::TweenHandle made[] = {
        tweens.tween(*view, POP_IN_SECONDS, {{Tweens::SCALE_X, 1}, {Tweens::SCALE_Y, 1}, {Tweens::ALPHA, 1}}),
        tweens.tween(*view, SLOW_PULSE_SECONDS,
                     {{Tweens::SCALE_X, PULSE_SCALE}, {Tweens::SCALE_Y, PULSE_SCALE}}, slowPulse),
        tweens.tween(
            *view, WARNING_SECONDS,
            {{Tweens::SCALE_X, PULSE_SCALE}, {Tweens::SCALE_Y, PULSE_SCALE}, {Tweens::COLOUR_R, WARNING_RED}},
            warning),
    };
    // Without a list the tweens are still made, but none is listed.
    if (TweenManager* list = ActorServices::tweens()) {
        for (const platform::TweenHandle& tween : made)
            list->add(tween);
    }
    return view;
}

Entity* CollectableTemplateContext::create(double x, double y, std::string_view frameId, Gift gift) {
    // The body is taken first because the pool may have none free: returning here leaves no entity
    // to give back and no tweens started.
    platform::PhysicsBody* body = createBody(BODY_RADIUS);
    if (!body)
        return nullptr;
    body->setPosition(x, y);
    Entity* entity = ActorServices::engine()->createPoolableEntity();

    auto* display = entity->createComponent<DisplayCom>();
    display->instance = createView(frameId);
    display->z = ActorConstants::UI;
    entity->add(display);
    auto* bodyCom = entity->createComponent<BodyCom>();
    bodyCom->instance = body;
    entity->add(bodyCom);
    auto* glue = entity->createComponent<BodyDisplayGlueCom>();
    glue->r = false;
    glue->xy = true;
    entity->add(glue);
    auto* collectable = entity->createComponent<CollectableCom>();
    // Called without a null test, so each caller has to pass a function. It fills the component
    // before the entity receives it.
    gift(*collectable);
    entity->add(collectable);
    auto* lifetime = entity->createComponent<TimeToLiveCom>();
    lifetime->seconds = ActorConstants::COLLECTBALE_LIFE;
    entity->add(lifetime);
    auto* bounds = entity->createComponent<KeepWithinBoundsCom>();
    // The component keeps a pointer to the shared constant, so the bounds are not copied for each
    // pickup.
    bounds->bounds = &ActorConstants::LEVEL_BOUNDS;
    entity->add(bounds);
    return entity;
}
