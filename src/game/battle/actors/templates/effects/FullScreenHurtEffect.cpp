#include "game/battle/actors/templates/effects/FullScreenHurtEffect.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* FullScreenHurtEffect::create(double, double, double, double) {
    TemplateStub::notBuiltYet("FullScreenHurtEffect");
}
