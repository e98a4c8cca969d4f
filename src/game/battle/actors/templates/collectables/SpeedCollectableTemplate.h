#pragma once
// The speed power-up pickup: 1.5 times the walking speed for 8 s (see CollectableTemplateContext).
#include "game/battle/actors/templates/ICollectableTemplate.h"

class SpeedCollectableTemplate : public ICollectableTemplate {
public:
    Entity* create(double x, double y) override;
};
