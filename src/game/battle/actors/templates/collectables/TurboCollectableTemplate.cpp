#include "game/battle/actors/templates/collectables/TurboCollectableTemplate.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* TurboCollectableTemplate::create(double, double) {
    TemplateStub::notBuiltYet("TurboCollectableTemplate");
}
