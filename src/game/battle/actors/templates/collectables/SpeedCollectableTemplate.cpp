#include "game/battle/actors/templates/collectables/SpeedCollectableTemplate.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* SpeedCollectableTemplate::create(double, double) {
    TemplateStub::notBuiltYet("SpeedCollectableTemplate");
}
