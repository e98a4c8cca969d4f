#pragma once
// The survivor's quip at the start of a battle. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/IEffectTemplate.h"

class RandomMessageEffect : public IEffectTemplate {
public:
    Entity* create(double x, double y, double dx, double dy) override;
};
