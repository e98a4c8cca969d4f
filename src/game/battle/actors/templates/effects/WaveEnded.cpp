#include "game/battle/actors/templates/effects/WaveEnded.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* WaveEnded::create(double, double, double, double) {
    TemplateStub::notBuiltYet("WaveEnded");
}
