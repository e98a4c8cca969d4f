#include "game/battle/actors/templates/effects/CoinEffect.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* CoinEffect::create(double, double, double, double) {
    TemplateStub::notBuiltYet("CoinEffect");
}
