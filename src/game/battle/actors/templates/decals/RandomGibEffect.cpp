#include "game/battle/actors/templates/decals/RandomGibEffect.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* RandomGibEffect::create(double, double, double, double) {
    TemplateStub::notBuiltYet("RandomGibEffect");
}
