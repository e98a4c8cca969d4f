/*
 * Delegates to the shared banner builder; only the picture name is chosen here.
 */
#include "game/battle/actors/templates/effects/NewWave.h"

#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/templates/effects/EffectTemplateContext.h"

Entity* NewWave::create(double x, double y, double, double) {
    return EffectTemplateContext::banner("NewWave", x, y);
}
