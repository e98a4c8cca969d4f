#include "game/battle/actors/templates/enemies/Spore.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* Spore::create(double, double) {
    TemplateStub::notBuiltYet("Spore");
}
