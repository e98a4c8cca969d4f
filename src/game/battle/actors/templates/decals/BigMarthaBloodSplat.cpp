#include "game/battle/actors/templates/decals/BigMarthaBloodSplat.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* BigMarthaBloodSplat::create(double, double, double, double) {
    TemplateStub::notBuiltYet("BigMarthaBloodSplat");
}
