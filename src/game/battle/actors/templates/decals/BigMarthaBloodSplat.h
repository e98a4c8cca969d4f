#pragma once
// The big splat an exploder leaves. Not in the game yet: create() throws, naming the template.
#include "game/battle/actors/templates/IDecalTemplate.h"

class BigMarthaBloodSplat : public IDecalTemplate {
public:
    Entity* create(double x, double y, double dx = 0, double dy = 0) override;
};
