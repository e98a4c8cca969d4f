#include "game/battle/actors/templates/effects/SporeSpawnEffect.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* SporeSpawnEffect::create(double, double, double, double) {
    TemplateStub::notBuiltYet("SporeSpawnEffect");
}
