#include "game/battle/actors/templates/collectables/PistolCollectableTemplate.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* PistolCollectableTemplate::create(double, double) {
    TemplateStub::notBuiltYet("PistolCollectableTemplate");
}
