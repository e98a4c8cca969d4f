/*
 * Keeps one node for each entity that has all the components the node type asks for. Entity and
 * component events end in addIfMatch or removeIfMatch, which change the entity lookup and the node
 * list together, so the two must always agree. Nodes come from a pool and go back to it, at once
 * or, during an engine update, when updateComplete fires.
 */
#include "framework/entities/ComponentMatchingFamily.h"

#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"

ComponentMatchingFamily::ComponentMatchingFamily(const NodeType& nodeType, EntityEngine* engine)
    : nodeClass(nodeType), components(nodeType.fields->fields()), nodePool(nodeType), engine(engine) {
    // One node ready on the free list from the start.
    nodePool.dispose(nodePool.get());
}

ComponentMatchingFamily::~ComponentMatchingFamily() {
    // Without this the signal could call a family that is gone; the engine must therefore outlive
    // its families.
    engine->updateComplete.remove(this, &ComponentMatchingFamily::releaseNodePoolCache);
}

void ComponentMatchingFamily::newEntity(Entity* entity) {
    addIfMatch(entity);
}

void ComponentMatchingFamily::componentAddedToEntity(Entity* entity, ClassKey) {
    addIfMatch(entity);
}

void ComponentMatchingFamily::componentRemovedFromEntity(Entity* entity, ClassKey componentClass) {
    // Losing a component that the node type does not name leaves the match intact, so the node
    // stays.
    for (const NodeField& field : components) {
        if (field.componentClass == componentClass) {
            removeIfMatch(entity);
            return;
        }
    }
}

void ComponentMatchingFamily::removeEntity(Entity* entity) {
    removeIfMatch(entity);
}

void ComponentMatchingFamily::addIfMatch(Entity* entity) {
    // An entity already matched keeps its node, so adding further components never creates a
    // second one.
    if (entities.find(entity))
        return;
    // All components are checked before a node is taken, so none is left half filled.
    for (const NodeField& field : components) {
        if (!entity->has(field.componentClass))
            return;
    }
    Node* node = nodePool.get();
    node->entity = entity;
    for (const NodeField& field : components)
        field.set(node, entity->get(field.componentClass));
    entities.insert(node);
    nodes.add(node);
}

void ComponentMatchingFamily::removeIfMatch(Entity* entity) {
    Node* node = entities.find(entity);
    if (!node)
        return;
    entities.erase(node);
    nodes.remove(node);
    // During an update a walk over the list may still stand on this node, so it is held back from
    // reuse until the update is complete.
    if (engine->updating) {
        nodePool.cache(node);
        engine->updateComplete.add(this, &ComponentMatchingFamily::releaseNodePoolCache);
    } else {
        nodePool.dispose(node);
    }
}

void ComponentMatchingFamily::releaseNodePoolCache() {
    engine->updateComplete.remove(this, &ComponentMatchingFamily::releaseNodePoolCache);
    nodePool.releaseCache();
}

void ComponentMatchingFamily::cleanUp() {
    // The walk needs the list's links, so the lookup is cleared before removeAll.
    for (Node* node = nodes.head; node; node = node->next)
        entities.erase(node);
    engine->updateComplete.remove(this, &ComponentMatchingFamily::releaseNodePoolCache);
    nodes.removeAll();
}
