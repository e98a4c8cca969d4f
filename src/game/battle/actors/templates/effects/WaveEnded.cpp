/*
 * Uses the shared banner builder, fixing the picture name and passing the position through.
 */
#include "game/battle/actors/templates/effects/WaveEnded.h"

#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/templates/effects/EffectTemplateContext.h"

Entity* WaveEnded::create(double x, double y, double, double) {
    return EffectTemplateContext::banner("WaveComplete", x, y);
}
