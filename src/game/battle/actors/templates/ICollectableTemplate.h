#pragma once
// A pickup kind (money, health, the three weapons, nuke, speed, turbo), made at a world point through
// Factories::createCollectable.
//
// create() returns the actor assembled but in no engine: a pooled entity fetched from the actor engine
// (ActorServices::engine()->createPoolableEntity()) with components from its createComponent(), its view, its
// body from the body pool already placed and its state machine, if any, in its first state. The template
// registry (Factories) adds it to the engine. When the body pool has no free body it makes nothing (what it
// fetched goes back) and returns nullptr.
#include "game/battle/actors/data/TemplateType.h"

class Entity;

class ICollectableTemplate : public ITemplate {
public:
    virtual Entity* create(double x, double y) = 0;
};
