#include "game/battle/actors/templates/collectables/NukeCollectableTemplate.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* NukeCollectableTemplate::create(double, double) {
    TemplateStub::notBuiltYet("NukeCollectableTemplate");
}
