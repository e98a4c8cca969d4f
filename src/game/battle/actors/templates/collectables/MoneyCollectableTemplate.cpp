#include "game/battle/actors/templates/collectables/MoneyCollectableTemplate.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* MoneyCollectableTemplate::create(double, double) {
    TemplateStub::notBuiltYet("MoneyCollectableTemplate");
}
