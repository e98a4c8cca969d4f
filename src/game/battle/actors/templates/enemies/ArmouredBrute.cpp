#include "game/battle/actors/templates/enemies/ArmouredBrute.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* ArmouredBrute::create(double, double) {
    TemplateStub::notBuiltYet("ArmouredBrute");
}
