#include "game/battle/actors/templates/decals/RandomMarthaGibEffect.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* RandomMarthaGibEffect::create(double, double, double, double) {
    TemplateStub::notBuiltYet("RandomMarthaGibEffect");
}
