#pragma once
// A projectile (Bullet, Buck), made from the record of one muzzle's shot through Factories::createProjectile.
// The projectile keeps its own copy of the record for its whole flight: later shots rewrite the muzzle's
// record, not the copy.
//
// create() returns the actor assembled but in no engine: a pooled entity fetched from the actor engine
// (ActorServices::engine()->createPoolableEntity()) with components from its createComponent(), its view, its
// body from the body pool already placed and its state machine, if any, in its first state. The template
// registry (Factories) adds it to the engine. When the body pool has no free body it makes nothing (what it
// fetched goes back) and returns nullptr.
#include "game/battle/actors/data/TemplateType.h"

class Entity;
class ProjectileData;

class IProjectileTemplate : public ITemplate {
public:
    virtual Entity* create(const ProjectileData& data) = 0;
};
