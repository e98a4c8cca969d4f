#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/entities/EntityList.h"
#include "framework/entities/IFamily.h"
#include "framework/entities/NodeList.h"
#include "framework/entities/NodeType.h"
#include "framework/entities/Signal0.h"
#include "framework/entities/SystemList.h"
#include "framework/utility/ClassKey.h"

class Entity;
class ObjectPool;
class System;

// The entities, node families and systems of one space. Each update runs every system once,
// in priority order, and then dispatches updateComplete. The engine links entities and
// systems but owns neither; it owns its families.
class EntityEngine {
public:
    using FamilyFactory = std::unique_ptr<IFamily> (*)(const NodeType& nodeType, EntityEngine* engine);

    explicit EntityEngine(ObjectPool& pool);
    ~EntityEngine();
    EntityEngine(const EntityEngine&) = delete;
    EntityEngine& operator=(const EntityEngine&) = delete;

    // An Entity from the pool, with its pool set; not added.
    Entity* createPoolableEntity();
    void addEntity(Entity* entity);
    void removeAllEntities();
    // A new list of the entities from head to tail.
    std::vector<Entity*> entities() const;

    NodeList* getNodeList(const NodeType& nodeType);
    template <class T>
    NodeList* getNodeList() {
        return getNodeList(NodeType::of<T>());
    }
    void releaseNodeList(ClassKey nodeClass);
    template <class T>
    void releaseNodeList() {
        releaseNodeList(ClassKey::of<T>());
    }

    void addSystem(System* system, int priority);
    // The first system, in list order, of the class or of a subclass of it.
    template <class T>
    T* getSystem() const {
        for (System* system = systemList.head; system; system = nextSystem(system)) {
            if (T* found = dynamic_cast<T*>(system))
                return found;
        }
        return nullptr;
    }
    // A new list of the systems from head to tail.
    std::vector<System*> systems() const;
    void removeSystem(System* system);
    void removeAllSystems();

    // time: the frame time in seconds.
    void update(double time);

    ObjectPool& pool() const { return _pool; }

    EntityList entityList;
    SystemList systemList;
    bool updating = false;
    Signal0 updateComplete;
    FamilyFactory familyClass;

private:
    friend class Entity;

    static System* nextSystem(System* system);
    void removeEntity(Entity* entity);
    void onComponentAdded(Entity* entity, ClassKey componentClass);
    void onComponentRemoved(Entity* entity, ClassKey componentClass);

    std::unordered_map<ClassKey, IFamily*> families;
    std::vector<std::unique_ptr<IFamily>> familiesIterator;
    // Released families stay until the engine goes, so a list a system still holds stays valid.
    std::vector<std::unique_ptr<IFamily>> _releasedFamilies;
    ObjectPool& _pool;
};
