/*
 * Builds a single node whose one animation is an alpha tween. Its place is set once from the
 * caller's x and y, and the two unnamed arguments are ignored.
 */
#include "game/battle/actors/templates/effects/FullScreenHurtEffect.h"

#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/templates/effects/EffectTemplateContext.h"
#include "platform/tween/SceneNodeTweens.h"

using platform::SceneNodeTweens;

Entity* FullScreenHurtEffect::create(double x, double y, double, double) {
    platform::SceneNodePtr root = platform::SceneNode::create();
    EffectTemplateContext::show(*root, "Red");
    root->setScale(100);
    root->alpha = 0.8f;
    root->setPosition(static_cast<float>(x), static_cast<float>(y));
    // The fade is over well before the entity's 2 s end.
    EffectTemplateContext::tween(*root, 0.25, {{SceneNodeTweens::ALPHA, 0}},
                                 EffectTemplateContext::Listed::Yes);
    return EffectTemplateContext::create(std::move(root), ActorConstants::LAYER_FX, 2);
}
