#pragma once
// The rifle pickup: the survivor takes up its rifle (see CollectableTemplateContext).
#include "game/battle/actors/templates/ICollectableTemplate.h"

class RifleCollectableTemplate : public ICollectableTemplate {
public:
    Entity* create(double x, double y) override;
};
