#include "game/battle/actors/templates/effects/RandomMessageEffect.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* RandomMessageEffect::create(double, double, double, double) {
    TemplateStub::notBuiltYet("RandomMessageEffect");
}
