/*
 * Keeps one state machine reusable across many enemies by putting a Slot between each state and
 * the component it should yield. The first bind builds the states and their slots; each later bind
 * checks the shape and only repoints the slots. Recycling empties the slots but keeps the built
 * states, so the two calls alternate over the kit's life.
 */
#include "game/battle/actors/templates/enemies/EnemyStateKit.h"

#include <stdexcept>

#include "framework/entities/EntityState.h"
#include "framework/entities/IComponentProvider.h"
#include "framework/entities/StateComponentMapping.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/EnemyDeadStateCom.h"
#include "game/battle/actors/components/EnemyHurtStateCom.h"
#include "game/battle/actors/components/EnemySpawnStateCom.h"

// Gives the component of the enemy that holds the kit now, and stands for that very component (as an
// instance provider does); the kit points it at each new enemy's component.
class EnemyStateKit::Slot : public IComponentProvider {
public:
    IPoolable* component = nullptr;

    IPoolable* getComponent() override { return component; }
    // The identity follows the mapped component, so it changes with each enemy and is null while
    // the slot is empty.
    const void* identifier() override { return component; }
};

EnemyStateKit::EnemyStateKit() = default;
EnemyStateKit::~EnemyStateKit() = default;

// Compares presence first and the class only where a behaviour is present. For example, a kit
// built with one behaviour refuses two, and also refuses one of another class.
bool EnemyStateKit::sameShape(const Components& components) const {
    for (int i = 0; i < 2; ++i) {
        const bool has = components.update[i].component != nullptr;
        if (has != (_update[i] != nullptr) || (has && components.update[i].type != _updateTypes[i]))
            return false;
    }
    return (components.dead != nullptr) == (_dead != nullptr);
}

void EnemyStateKit::build(const Components& components) {
    _spawn = std::make_shared<Slot>();
    _machine.createState(EnemyCom::SPAWN).add<EnemySpawnStateCom>().withProvider(_spawn);

    EntityState& update = _machine.createState(EnemyCom::UPDATE);
    for (int i = 0; i < 2; ++i) {
        // An empty entry gets no slot and no mapping; bind and recycle rely on that null to skip
        // it.
        if (components.update[i].component) {
            _update[i] = std::make_shared<Slot>();
            _updateTypes[i] = components.update[i].type;
            update.add(components.update[i].type).withProvider(_update[i]);
        }
    }

    EntityState& hurt = _machine.createState(EnemyCom::HURT);
    hurt.add<EnemyHurtStateCom>().withSingleton();

    EntityState& dead = _machine.createState(EnemyCom::DEAD);
    if (components.dead) {
        _dead = std::make_shared<Slot>();
        dead.add<EnemyDeadStateCom>().withProvider(_dead);
    } else {
        dead.add<EnemyDeadStateCom>().withSingleton();
    }
    // The one-of-a-kit components are made with the kit, not at an enemy's first hurt or death in the
    // middle of a battle frame.
    hurt.get(ClassKey::of<EnemyHurtStateCom>())->getComponent();
    dead.get(ClassKey::of<EnemyDeadStateCom>())->getComponent();
    _built = true;
}

// The shape check comes before any change, so a refused call leaves the machine and the slots as
// they were.
EntityStateMachine& EnemyStateKit::bind(Entity* entity, const Components& components) {
    if (!_built)
        build(components);
    else if (!sameShape(components))
        throw std::logic_error("An enemy's state kit was asked for states of another shape");
    _machine.entity = entity;
    // No state is entered here, so the slots below are filled before the caller's changeState can
    // ask for components.
    _machine.currentState = nullptr;
    _spawn->component = components.spawn;
    for (int i = 0; i < 2; ++i) {
        if (_update[i])
            _update[i]->component = components.update[i].component;
    }
    if (_dead)
        _dead->component = components.dead;
    return _machine;
}

// Also works on a kit that was never bound, whose slots are still null. The built flag stays set,
// so the next bind reuses the states.
void EnemyStateKit::recycle() {
    _machine.entity = nullptr;
    _machine.currentState = nullptr;
    if (_spawn)
        _spawn->component = nullptr;
    for (const std::shared_ptr<Slot>& slot : _update) {
        if (slot)
            slot->component = nullptr;
    }
    if (_dead)
        _dead->component = nullptr;
    bounds.recycle();
}
