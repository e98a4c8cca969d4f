/*
 * Turns a template type and its arguments into an actor in the engine. The create calls share two
 * steps: templateOf finds or makes the template, and added passes what the template built to the
 * engine. The tables are the only state kept between calls.
 */
#include "game/battle/actors/templates/Factories.h"

#include <stdexcept>

#include "framework/entities/EntityEngine.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/templates/ICollectableTemplate.h"
#include "game/battle/actors/templates/IDecalTemplate.h"
#include "game/battle/actors/templates/IEffectTemplate.h"
#include "game/battle/actors/templates/IEnemyTemplate.h"
#include "game/battle/actors/templates/IExplosionTemplate.h"
#include "game/battle/actors/templates/IProjectileTemplate.h"

Factories::Factories() = default;
Factories::~Factories() = default;

template <class Contract>
Contract& Factories::templateOf(Table& table, TemplateType type, const char* kind) {
    auto found = table.find(type);
    if (found == table.end()) {
        // The cast is tested before anything is stored, so a wrong type throws with the table
        // unchanged and the unique_ptr frees what was made. A null template fails the same test.
        std::unique_ptr<ITemplate> made = type.create();
        if (!dynamic_cast<Contract*>(made.get()))
            throw std::logic_error("Template " + type.name() + " is not " + kind);
        found = table.emplace(type, std::move(made)).first;
    }
    // This cast holds for entries found later too, because each table is used with a single
    // contract and takes in only templates that passed the test above.
    return dynamic_cast<Contract&>(*found->second);
}

Entity* Factories::added(Entity* entity) {
    // Null means the template made nothing; it is passed on so that createEnemy can report it.
    if (entity)
        ActorServices::engine()->addEntity(entity);
    return entity;
}

void Factories::createDecal(TemplateType type, double x, double y, double dx, double dy) {
    added(templateOf<IDecalTemplate>(_decals, type, "a decal template").create(x, y, dx, dy));
}

void Factories::createProjectile(TemplateType type, const ProjectileData& data) {
    added(templateOf<IProjectileTemplate>(_projectiles, type, "a projectile template").create(data));
}

Entity* Factories::createEnemy(TemplateType type, double x, double y) {
    return added(templateOf<IEnemyTemplate>(_enemies, type, "an enemy template").create(x, y));
}

void Factories::createExplosion(TemplateType type, double x, double y) {
    added(templateOf<IExplosionTemplate>(_explosions, type, "an explosion template").create(x, y));
}

void Factories::createEffect(TemplateType type, double x, double y, double dx, double dy) {
    added(templateOf<IEffectTemplate>(_effects, type, "an effect template").create(x, y, dx, dy));
}

void Factories::createCollectable(TemplateType type, double x, double y) {
    added(templateOf<ICollectableTemplate>(_collectables, type, "a collectable template").create(x, y));
}
