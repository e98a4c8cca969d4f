#pragma once
// A visual effect (the wave banners, the quip, the hurt flash, critical-hit labels, coins, blood bursts, the
// spawn spray and the flying gibs), made at a world point with a direction or velocity (dx, dy in level
// units, per second where it is a velocity) through Factories::createEffect.
//
// create() returns the actor assembled but in no engine: a pooled entity fetched from the actor engine
// (ActorServices::engine()->createPoolableEntity()) with components from its createComponent(), its view, its
// body from the body pool already placed and its state machine, if any, in its first state. The template
// registry (Factories) adds it to the engine. When the body pool has no free body it makes nothing (what it
// fetched goes back) and returns nullptr.
#include "game/battle/actors/data/TemplateType.h"

class Entity;

class IEffectTemplate : public ITemplate {
public:
    virtual Entity* create(double x, double y, double dx, double dy) = 0;
};
