#pragma once
// The coins pickup: 25 coins for the survivor's profile (see CollectableTemplateContext).
#include "game/battle/actors/templates/ICollectableTemplate.h"

class MoneyCollectableTemplate : public ICollectableTemplate {
public:
    Entity* create(double x, double y) override;
};
