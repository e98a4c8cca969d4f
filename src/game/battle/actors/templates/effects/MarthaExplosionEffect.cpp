#include "game/battle/actors/templates/effects/MarthaExplosionEffect.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* MarthaExplosionEffect::create(double, double) {
    TemplateStub::notBuiltYet("MarthaExplosionEffect");
}
