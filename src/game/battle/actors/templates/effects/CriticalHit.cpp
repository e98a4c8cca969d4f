#include "game/battle/actors/templates/effects/CriticalHit.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* CriticalHit::create(double, double, double, double) {
    TemplateStub::notBuiltYet("CriticalHit");
}
