#include "game/battle/actors/templates/enemies/Brute.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* Brute::create(double, double) {
    TemplateStub::notBuiltYet("Brute");
}
