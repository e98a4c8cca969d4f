#pragma once
// The heart pickup: one point of health back, up to the survivor's maximum (see CollectableTemplateContext).
#include "game/battle/actors/templates/ICollectableTemplate.h"

class HealthCollectableTemplate : public ICollectableTemplate {
public:
    Entity* create(double x, double y) override;
};
