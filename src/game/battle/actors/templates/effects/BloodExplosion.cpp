#include "game/battle/actors/templates/effects/BloodExplosion.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* BloodExplosion::create(double, double, double, double) {
    TemplateStub::notBuiltYet("BloodExplosion");
}
