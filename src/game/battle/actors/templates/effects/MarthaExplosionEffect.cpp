/*
 * Assembles the burst pictures under one root, wraps them in an entity and then makes that entity
 * explode.
 */
#include "game/battle/actors/templates/effects/MarthaExplosionEffect.h"

#include "framework/math/Random.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/templates/effects/EffectTemplateContext.h"

Entity* MarthaExplosionEffect::create(double x, double y) {
    platform::SceneNodePtr root = platform::SceneNode::create();
    EffectTemplateContext::addBurst(
        *root, {"MarthaMist", "MarthaExplosion", Random::randomMinMax(1, 1.25), 3, 3, 1});
    root->setPosition(static_cast<float>(x), static_cast<float>(y));
    Entity* entity = EffectTemplateContext::create(std::move(root), ActorConstants::LAYER_FX, 5);
    // The explosion is added to the entity, so it must follow create, which takes over the root.
    EffectTemplateContext::addExplosion(*entity, 15, 1, ExplosionCom::RADIUS_INDEX_BIG);
    return entity;
}
