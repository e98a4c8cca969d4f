#pragma once
// A probe system for tests that need bodies in the physics world before the physics body system is in the
// list: it puts a body into the world while its entity is in the engine and takes it out when the entity
// leaves, as the battle does.
//
//     battle.startWith({ActorSpace::SystemEntry::of<BodiesInTheWorld>()});
#include "framework/entities/EntityEngine.h"
#include "framework/entities/NodeList.h"
#include "framework/entities/System.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/components/BodyCom.h"
#include "platform/physics/PhysicsWorld.h"

class BodiesInTheWorld : public System {
public:
    struct BodyNode : Node {
        BodyCom* body = nullptr;
        static const NodeFieldList& nodeFields() { return NodeFieldList::of<&BodyNode::body>(); }
    };
    void addToEngine(EntityEngine* engine) override {
        NodeList* list = engine->getNodeList<BodyNode>();
        list->nodeAdded.add(this, &BodiesInTheWorld::added);
        list->nodeRemoved.add(this, &BodiesInTheWorld::removed);
    }
    void added(BodyNode* node) { ActorServices::physics()->addBody(*node->body->instance); }
    void removed(BodyNode* node) { ActorServices::physics()->removeBody(*node->body->instance); }
};
