#include "game/battle/actors/templates/enemies/FatMartha.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* FatMartha::create(double, double) {
    TemplateStub::notBuiltYet("FatMartha");
}
