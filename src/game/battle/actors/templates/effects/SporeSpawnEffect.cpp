/*
 * Describes the spray as one shared burst under a root, then wraps it in an entity; the two
 * unnamed arguments are ignored.
 */
#include "game/battle/actors/templates/effects/SporeSpawnEffect.h"

#include "framework/math/Angle.h"
#include "framework/math/Random.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/templates/effects/EffectTemplateContext.h"

Entity* SporeSpawnEffect::create(double x, double y, double, double) {
    platform::SceneNodePtr root = platform::SceneNode::create();
    // The angle is in radians: minus half of pi, about -1.57, is the quarter turn.
    EffectTemplateContext::addBurst(*root, {"BloodMist", "SpawnSpray0", Random::randomMinMax(1, 2), 2, 2, 0.5,
                                            -16, static_cast<float>(-Angle::PI * 0.5)});
    root->setPosition(static_cast<float>(x), static_cast<float>(y));
    return EffectTemplateContext::create(std::move(root), ActorConstants::LAYER_FX, 5);
}
