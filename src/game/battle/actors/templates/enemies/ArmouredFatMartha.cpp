#include "game/battle/actors/templates/enemies/ArmouredFatMartha.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* ArmouredFatMartha::create(double, double) {
    TemplateStub::notBuiltYet("ArmouredFatMartha");
}
