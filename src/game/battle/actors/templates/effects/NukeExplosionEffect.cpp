#include "game/battle/actors/templates/effects/NukeExplosionEffect.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* NukeExplosionEffect::create(double, double) {
    TemplateStub::notBuiltYet("NukeExplosionEffect");
}
