#include "game/battle/actors/templates/collectables/RifleCollectableTemplate.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* RifleCollectableTemplate::create(double, double) {
    TemplateStub::notBuiltYet("RifleCollectableTemplate");
}
