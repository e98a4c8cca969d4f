#include "game/battle/actors/templates/effects/NewWave.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* NewWave::create(double, double, double, double) {
    TemplateStub::notBuiltYet("NewWave");
}
