/*
 * Uses the shared rising effect with a 400 unit climb and an unlisted tween.
 */
#include "game/battle/actors/templates/effects/CoinEffect.h"

#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/templates/effects/EffectTemplateContext.h"

Entity* CoinEffect::create(double x, double y, double, double) {
    return EffectTemplateContext::rising("Coin", x, y, 400, EffectTemplateContext::Listed::No);
}
