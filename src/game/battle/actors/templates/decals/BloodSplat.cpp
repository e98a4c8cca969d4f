#include "game/battle/actors/templates/decals/BloodSplat.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* BloodSplat::create(double, double, double, double) {
    TemplateStub::notBuiltYet("BloodSplat");
}
