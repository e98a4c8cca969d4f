/*
 * Links entities and systems into intrusive lists and passes entity and component changes on to
 * the node families. addEntity subscribes to the entity's two component signals, and from then on
 * an add or remove on the entity reaches the families through onComponentAdded and
 * onComponentRemoved, until removeEntity unsubscribes. getNodeList makes a family on demand and
 * fills it from the entities already linked, so entities and node lists may come in either order.
 * Listeners may call back into the engine in the middle of these walks, which is why the family
 * loops use indices and the _isActive flag.
 */
#include "framework/entities/EntityEngine.h"

#include <algorithm>
#include <stdexcept>

#include "framework/entities/ComponentMatchingFamily.h"
#include "framework/entities/Entity.h"
#include "framework/entities/System.h"
#include "framework/utility/ObjectPool.h"

namespace {
std::unique_ptr<IFamily> makeComponentMatchingFamily(const NodeType& nodeType, EntityEngine* engine) {
    return std::make_unique<ComponentMatchingFamily>(nodeType, engine);
}
}  // namespace

EntityEngine::EntityEngine(ObjectPool& pool) : familyClass(&makeComponentMatchingFamily), _pool(pool) {}

EntityEngine::~EntityEngine() {
    // Entities still here are let go quietly: no families or listeners hear of it.
    while (Entity* entity = entityList.head) {
        entityList.head = entity->next;
        entity->componentAdded.remove(this, &EntityEngine::onComponentAdded);
        entity->componentRemoved.remove(this, &EntityEngine::onComponentRemoved);
        entity->_isActive = false;
        entity->previous = nullptr;
        entity->next = nullptr;
        entity->space = nullptr;
        if (entity->pool) {
            // Components go back before the entity, because Entity::recycle clears the
            // pooledComponents list walked here.
            for (IPoolable* component : entity->pooledComponents)
                _pool.tryRecycle(component);
            _pool.tryRecycle(entity);
        }
    }
    entityList.tail = nullptr;
    // The map holds plain pointers to families that familiesIterator owns, so it is emptied first.
    families.clear();
    familiesIterator.clear();
    _releasedFamilies.clear();
}

System* EntityEngine::nextSystem(System* system) {
    return system->next;
}

Entity* EntityEngine::createPoolableEntity() {
    Entity* entity = _pool.fetch<Entity>();
    entity->pool = &_pool;
    return entity;
}

void EntityEngine::addEntity(Entity* entity) {
    if (entity->space)
        throw std::logic_error("Entity is already in an engine");
    entity->space = this;
    entity->_isActive = true;
    entity->previous = entityList.tail;
    entity->next = nullptr;
    if (entityList.tail) {
        entityList.tail->next = entity;
    } else {
        entityList.head = entity;
    }
    entityList.tail = entity;
    // Subscribed before the families are told, so a component that a listener adds during
    // newEntity still reaches them.
    entity->componentAdded.add(this, &EntityEngine::onComponentAdded);
    entity->componentRemoved.add(this, &EntityEngine::onComponentRemoved);
    // A listener of an earlier family may destroy the entity: later families must not take it.
    for (std::size_t i = 0; i < familiesIterator.size() && entity->_isActive; ++i)
        familiesIterator[i]->newEntity(entity);
}

void EntityEngine::removeEntity(Entity* entity) {
    // An entity already on its way out (destroyed again by a listener of its own removal)
    // is left to the removal that is running.
    if (entity->space != this || !entity->_isActive)
        return;
    // Cleared first: a nested removal returns at the check above, and the loops in addEntity and
    // onComponentAdded stop offering the entity to further families.
    entity->_isActive = false;
    entity->componentAdded.remove(this, &EntityEngine::onComponentAdded);
    entity->componentRemoved.remove(this, &EntityEngine::onComponentRemoved);
    // The entity is still linked, with space set, while the families drop it; it is unlinked
    // afterwards, from whatever neighbours it has by then.
    for (std::size_t i = 0; i < familiesIterator.size(); ++i)
        familiesIterator[i]->removeEntity(entity);

    if (entity->previous) {
        entity->previous->next = entity->next;
    } else {
        entityList.head = entity->next;
    }
    if (entity->next) {
        entity->next->previous = entity->previous;
    } else {
        entityList.tail = entity->previous;
    }
    entity->space = nullptr;

    if (entity->pool) {
        for (IPoolable* component : entity->pooledComponents)
            _pool.recycle(component);
        _pool.recycle(entity);
    }
}

void EntityEngine::removeAllEntities() {
    // Removes the head until none is left; an entity whose removal is already running (this
    // call came from one of its listeners) is passed over and finished by that removal.
    Entity* entity = entityList.head;
    while (entity) {
        if (entity->_isActive) {
            removeEntity(entity);
            // Starts again from the head, since a listener may have changed the list and a
            // recycled entity has lost its next link.
            entity = entityList.head;
        } else {
            entity = entity->next;
        }
    }
}

std::vector<Entity*> EntityEngine::entities() const {
    std::vector<Entity*> result;
    for (Entity* entity = entityList.head; entity; entity = entity->next)
        result.push_back(entity);
    return result;
}

void EntityEngine::onComponentAdded(Entity* entity, ClassKey componentClass) {
    for (std::size_t i = 0; i < familiesIterator.size() && entity->_isActive; ++i) {
        familiesIterator[i]->componentAddedToEntity(entity, componentClass);
    }
}

void EntityEngine::onComponentRemoved(Entity* entity, ClassKey componentClass) {
    for (std::size_t i = 0; i < familiesIterator.size(); ++i) {
        familiesIterator[i]->componentRemovedFromEntity(entity, componentClass);
    }
}

NodeList* EntityEngine::getNodeList(const NodeType& nodeType) {
    auto found = families.find(nodeType.key);
    if (found != families.end())
        return found->second->nodeList();
    std::unique_ptr<IFamily> family = familyClass(nodeType, this);
    IFamily* created = family.get();
    families.emplace(nodeType.key, created);
    familiesIterator.push_back(std::move(family));
    for (Entity* entity = entityList.head; entity; entity = entity->next)
        created->newEntity(entity);
    return created->nodeList();
}

// Takes the family out of both lookups but keeps the object, so its list stops following the
// engine while pointers to it stay valid. A later getNodeList for the class builds a fresh family.
// An unknown class is ignored.
void EntityEngine::releaseNodeList(ClassKey nodeClass) {
    auto found = families.find(nodeClass);
    if (found == families.end())
        return;
    IFamily* family = found->second;
    family->cleanUp();
    families.erase(found);
    auto it = std::find_if(familiesIterator.begin(), familiesIterator.end(),
                           [family](const std::unique_ptr<IFamily>& f) { return f.get() == family; });
    if (it != familiesIterator.end()) {
        _releasedFamilies.push_back(std::move(*it));
        familiesIterator.erase(it);
    }
}

void EntityEngine::addSystem(System* system, int priority) {
    system->priority = priority;
    // Runs before the system is linked; the empty-list test comes after it, so systems added from
    // inside this call are taken into account.
    system->addToEngine(this);
    if (!systemList.head) {
        systemList.head = system;
        systemList.tail = system;
        system->previous = nullptr;
        system->next = nullptr;
        return;
    }
    // Walks back from the tail past larger priorities, so equal ones run in order of addition.
    // With 1, 3, 5 listed, a new 3 passes 5 and lands after the old 3; a new 0 passes them all and
    // becomes the head.
    System* after = systemList.tail;
    while (after && after->priority > priority)
        after = after->previous;
    if (after) {
        system->previous = after;
        system->next = after->next;
        if (after->next) {
            after->next->previous = system;
        } else {
            systemList.tail = system;
        }
        after->next = system;
    } else {
        system->previous = nullptr;
        system->next = systemList.head;
        systemList.head->previous = system;
        systemList.head = system;
    }
}

std::vector<System*> EntityEngine::systems() const {
    std::vector<System*> result;
    for (System* system = systemList.head; system; system = system->next)
        result.push_back(system);
    return result;
}

void EntityEngine::removeSystem(System* system) {
    bool listed = false;
    for (System* s = systemList.head; s && !listed; s = s->next)
        listed = (s == system);
    // A removed system keeps stale links: unlinking it again would break the list.
    if (!listed)
        return;
    // The system keeps its own links, so that an update walking from it goes on.
    if (system->previous) {
        system->previous->next = system->next;
    } else if (systemList.head == system) {
        systemList.head = system->next;
    }
    if (system->next) {
        system->next->previous = system->previous;
    } else if (systemList.tail == system) {
        systemList.tail = system->previous;
    }
    // Called once the system is out of the list, so getSystem and systems no longer report it.
    system->removeFromEngine(this);
}

void EntityEngine::removeAllSystems() {
    while (systemList.head)
        removeSystem(systemList.head);
}

void EntityEngine::update(double time) {
    updating = true;
    // The next link is read only after a system's update returns, so a system inserted right
    // behind the running one still runs in this pass, and one inserted before it waits for the
    // next.
    for (System* system = systemList.head; system; system = system->next)
        system->update(time);
    // Cleared before the dispatch, so listeners of updateComplete see updating as false.
    updating = false;
    updateComplete.dispatch();
}
