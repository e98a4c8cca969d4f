#include "game/battle/actors/templates/collectables/ShotgunCollectableTemplate.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* ShotgunCollectableTemplate::create(double, double) {
    TemplateStub::notBuiltYet("ShotgunCollectableTemplate");
}
