#include "game/battle/actors/templates/decals/BigBloodSplat.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* BigBloodSplat::create(double, double, double, double) {
    TemplateStub::notBuiltYet("BigBloodSplat");
}
