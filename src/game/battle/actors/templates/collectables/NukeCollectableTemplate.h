#pragma once
// The nuke pickup: a nuke goes off where it lay (see CollectableTemplateContext).
#include "game/battle/actors/templates/ICollectableTemplate.h"

class NukeCollectableTemplate : public ICollectableTemplate {
public:
    Entity* create(double x, double y) override;
};
