#include "game/battle/actors/templates/collectables/HealthCollectableTemplate.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* HealthCollectableTemplate::create(double, double) {
    TemplateStub::notBuiltYet("HealthCollectableTemplate");
}
