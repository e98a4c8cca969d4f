#pragma once
// The state machine of one pooled enemy, with what the machine keeps for it, in one pooled object.
//
// An enemy template fetches a kit through the enemy entity's createComponent and never attaches it: the
// kit goes back to the pool with the entity and its components when the enemy leaves the engine, so the
// machine lives exactly as long as that life of the entity. EnemyCom::state points at the kit's machine.
//
// The machine has the enemy's four states:
//   "spawn"   the spawn component;
//   "update"  one or two behaviour components (chase and bite, chase and self-destruct, the spawner);
//   "hurt"    EnemyHurtStateCom, a singleton of the machine;
//   "dead"    EnemyDeadStateCom: a singleton of the machine, or the template's own component (exploders).
// The components a template fetched from the entity's pool are mapped by instance; the singletons are made
// by plain construction the first time the machine needs them and kept by the machine. The kit also holds
// the enemy's KeepWithinBoundsCom, which the templates make by plain construction.
//
// A kit is built once, by its first enemy: its states and providers stay, and every later enemy that gets
// the kit from the pool only maps its own components into the same states. So that the shape never
// changes, each enemy kind fetches kits of its own class (EnemyStates<Kind>); a kit asked for a shape it
// was not built with throws std::logic_error. Once the pool holds kits, making an enemy's machine
// allocates nothing.
#include <memory>

#include "framework/entities/EntityStateMachine.h"
#include "framework/utility/ClassKey.h"
#include "framework/utility/IPoolable.h"
#include "game/battle/actors/components/KeepWithinBoundsCom.h"

class Entity;
class EnemyDeadStateCom;
class EnemySpawnStateCom;

class EnemyStateKit : public IPoolable {
public:
    // What one enemy puts into the states: its spawn component, its one or two behaviour components (with
    // the class each is stored under) and its own dead component, or none for the machine's singleton.
    struct Components {
        EnemySpawnStateCom* spawn = nullptr;
        struct Behaviour {
            ClassKey type;
            IPoolable* component = nullptr;
        };
        Behaviour update[2];
        EnemyDeadStateCom* dead = nullptr;
    };
    template <class T>
    static Components::Behaviour behaviour(T* component) {
        return {ClassKey::of<T>(), component};
    }

    EnemyStateKit();
    ~EnemyStateKit() override;

    // The machine over `entity` with these components, in no state yet (the template then changes it to
    // "spawn"). Throws std::logic_error when the kit was built for another shape of states.
    EntityStateMachine& bind(Entity* entity, const Components& components);

    // The enemy's bounds clamp, set to the level rectangle.
    KeepWithinBoundsCom bounds;

    // Leaves the machine without entity, state or mapped components; the states and the singletons stay.
    void recycle() override;

private:
    class Slot;

    void build(const Components& components);
    bool sameShape(const Components& components) const;

    EntityStateMachine _machine{nullptr};
    std::shared_ptr<Slot> _spawn;
    std::shared_ptr<Slot> _update[2];
    ClassKey _updateTypes[2];
    std::shared_ptr<Slot> _dead;  // none: the machine's singleton
    bool _built = false;
};

// The kits of one enemy kind: a class of its own, so that the pool keeps them apart from other kinds'.
template <class Kind>
class EnemyStates final : public EnemyStateKit {};
