/*
 * Uses the shared rising effect with a short 50 unit climb and a listed tween.
 */
#include "game/battle/actors/templates/effects/CriticalHit.h"

#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/templates/effects/EffectTemplateContext.h"

Entity* CriticalHit::create(double x, double y, double, double) {
    return EffectTemplateContext::rising("CriticalHit", x, y, 50, EffectTemplateContext::Listed::Yes);
}
