#pragma once
// The shotgun pickup: the survivor takes up its shotgun (see CollectableTemplateContext).
#include "game/battle/actors/templates/ICollectableTemplate.h"

class ShotgunCollectableTemplate : public ICollectableTemplate {
public:
    Entity* create(double x, double y) override;
};
