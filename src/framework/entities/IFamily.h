#pragma once
#include "framework/utility/ClassKey.h"

class Entity;
class NodeList;

// Keeps the nodes of one node type for the entities of an engine.
class IFamily {
public:
    virtual ~IFamily() = default;
    virtual NodeList* nodeList() = 0;
    virtual void newEntity(Entity* entity) = 0;
    virtual void removeEntity(Entity* entity) = 0;
    virtual void componentAddedToEntity(Entity* entity, ClassKey componentClass) = 0;
    virtual void componentRemovedFromEntity(Entity* entity, ClassKey componentClass) = 0;
    virtual void cleanUp() = 0;
};
