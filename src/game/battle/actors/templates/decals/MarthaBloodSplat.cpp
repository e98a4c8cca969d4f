#include "game/battle/actors/templates/decals/MarthaBloodSplat.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* MarthaBloodSplat::create(double, double, double, double) {
    TemplateStub::notBuiltYet("MarthaBloodSplat");
}
