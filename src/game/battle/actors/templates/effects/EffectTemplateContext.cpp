/*
 * Assembles short-lived visual effects from sprites, tweens and a pooled entity. A caller builds a
 * root node, by hand with addBurst() or through banner() and rising(), and create() then takes the
 * root over and gives the entity its layer and lifetime. Every tween goes through tween(), where
 * Listed decides whether the actor space's tween list gets the handle. Lifetimes are passed
 * separately from tween times, so the two have to be kept in step by hand.
 */
#include "game/battle/actors/templates/effects/EffectTemplateContext.h"

#include "AssetsTextureAtlasATF.h"
#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "game/battle/ActorServices.h"
#include "game/battle/TweenManager.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/TimeToLiveCom.h"
#include "platform/scene/Sprite.h"
#include "platform/tween/SceneNodeTweens.h"

using platform::SceneNodeTweens;

platform::TextureAtlas* EffectTemplateContext::atlas() {
    return G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASEFFECTS);
}

platform::SceneNode& EffectTemplateContext::show(platform::SceneNode& node, std::string_view image) {
    node.addComponent<platform::Sprite>(atlas(), image);
    return node;
}

// The root takes the new child over, so the returned reference is good only while the child stays
// in the tree.
platform::SceneNode& EffectTemplateContext::child(platform::SceneNode& root, std::string_view image) {
    return show(*root.addChild(platform::SceneNode::create()), image);
}

void EffectTemplateContext::tween(platform::SceneNode& node, double seconds,
                                  std::initializer_list<platform::TweenTo> properties, Listed listed,
                                  double delay) {
    platform::TweenOptions options;
    options.delay = delay;
    options.ease = platform::TweenEase::QuadOut;
    platform::TweenHandle handle = G::nodeTweens()->tween(node, seconds, properties, options);
    // An unlisted handle is dropped here, so this class keeps no means of pausing or stopping that
    // tween.
    if (listed == Listed::Yes)
        ActorServices::tweens()->add(handle);
}

// Both scale axes get the same end value, which keeps the image's proportions if they start equal;
// the start scale is the caller's to set beforehand.
void EffectTemplateContext::growAndFade(platform::SceneNode& node, double seconds, double scale,
                                        Listed listed) {
    tween(node, seconds,
          {{SceneNodeTweens::SCALE_X, scale}, {SceneNodeTweens::SCALE_Y, scale}, {SceneNodeTweens::ALPHA, 0}},
          listed);
}

void EffectTemplateContext::addBurst(platform::SceneNode& root, const Burst& burst) {
    platform::SceneNode& mist = child(root, burst.mist);
    platform::SceneNode& blast = child(root, burst.burst);
    blast.y = burst.burstY;
    blast.rotation = burst.burstRotation;
    // The tweens below name only end values, so the start scales of burst and shock wave are set
    // first; without them neither would grow from its intended size.
    blast.setScale(0);
    platform::SceneNode& shock = child(root, "Shockwave");
    shock.setScale(0.1f);
    tween(mist, 3, {{SceneNodeTweens::ALPHA, 0}}, Listed::Yes);
    growAndFade(blast, burst.burstSeconds, burst.burstScale, Listed::Yes);
    growAndFade(shock, burst.shockSeconds, burst.shockScale, Listed::Yes);
}

Entity* EffectTemplateContext::banner(std::string_view image, double x, double y) {
    platform::SceneNodePtr root = platform::SceneNode::create();
    show(*root, image);
    root->setScale(0);
    root->setPosition(static_cast<float>(x), static_cast<float>(y));
    // The 3 s tween equals the lifetime given to create() below, so the banner has just faded out
    // when its entity expires.
    growAndFade(*root, 3, 4, Listed::No);
    return create(std::move(root), ActorConstants::LAYER_FX, 3);
}

Entity* EffectTemplateContext::rising(std::string_view image, double x, double y, double rise,
                                      Listed listed) {
    platform::SceneNodePtr root = platform::SceneNode::create();
    show(*root, image);
    root->setPosition(static_cast<float>(x), static_cast<float>(y));
    // The end height is computed from root->y, so the position must be set before this call: from
    // y = 300, a rise of 50 ends at 250, smaller y being higher on the screen.
    tween(*root, 2, {{SceneNodeTweens::Y, root->y - rise}, {SceneNodeTweens::ALPHA, 0}}, listed);
    return create(std::move(root), ActorConstants::LAYER_FX, 2);
}

// Takes ownership of the root, so callers finish placing and tweening it first; their own pointer
// is moved from and must not be used afterwards.
Entity* EffectTemplateContext::create(platform::SceneNodePtr root, int z, double seconds) {
    Entity* entity = ActorServices::engine()->createPoolableEntity();
    auto* display = entity->createComponent<DisplayCom>();
    display->instance = std::move(root);
    display->z = z;
    entity->add(display);
    auto* life = entity->createComponent<TimeToLiveCom>();
    life->seconds = seconds;
    entity->add(life);
    return entity;
}

// Needs an entity that create() has already returned; it stores the two damage values and the
// index as given and deals no damage itself.
void EffectTemplateContext::addExplosion(Entity& entity, double enemyDamage, double playerDamage,
                                         int explosionIndex) {
    auto* explosion = entity.createComponent<ExplosionCom>();
    explosion->enemyDamage = enemyDamage;
    explosion->playerDamage = playerDamage;
    explosion->explosionIndex = explosionIndex;
    entity.add(explosion);
}
