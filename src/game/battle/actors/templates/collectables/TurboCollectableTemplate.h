#pragma once
// The turbo power-up pickup: twice the fire rate without using rounds for 8 s (see
// CollectableTemplateContext).
#include "game/battle/actors/templates/ICollectableTemplate.h"

class TurboCollectableTemplate : public ICollectableTemplate {
public:
    Entity* create(double x, double y) override;
};
