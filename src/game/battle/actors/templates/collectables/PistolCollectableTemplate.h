#pragma once
// The pistol pickup: the survivor takes up its pistol again (see CollectableTemplateContext).
#include "game/battle/actors/templates/ICollectableTemplate.h"

class PistolCollectableTemplate : public ICollectableTemplate {
public:
    Entity* create(double x, double y) override;
};
