/*
 * Puts the shared three-part burst on a fresh root and wraps it in an effect entity.
 */
#include "game/battle/actors/templates/effects/BloodExplosion.h"

#include "framework/math/Random.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/templates/effects/EffectTemplateContext.h"

Entity* BloodExplosion::create(double x, double y, double, double) {
    platform::SceneNodePtr root = platform::SceneNode::create();
    EffectTemplateContext::addBurst(*root,
                                    {"BloodMist", "Explosion", Random::randomMinMax(1, 1.25), 0.5, 2, 0.5});
    root->setPosition(static_cast<float>(x), static_cast<float>(y));
    // The 3 s match the mist's fade, the longest of the burst's tweens, so the entity outlasts the
    // other two.
    return EffectTemplateContext::create(std::move(root), ActorConstants::LAYER_FX, 3);
}
