#pragma once
// A stand-in for the battle's physics-body system in tests that run without it: while an entity with a
// BodyCom is in the engine, its body is in the actor space's physics world with the entity in its user
// data (as sensor listeners expect), and out again, with the user data cleared, when it leaves. Each body
// then stays taken from the body pool while its actor lives.
//
//     battle.startWith({ActorSpace::SystemEntry::of<BodiesInTheWorld>()});
//     battle.startWith(BodiesInTheWorld::before<ProjectileSystem, EnemyDamagedSystem>());
#include <typeinfo>
#include <vector>

#include "framework/entities/EntityEngine.h"
#include "framework/entities/NodeList.h"
#include "framework/entities/System.h"
#include "game/battle/ActorServices.h"
#include "game/battle/ActorSpace.h"
#include "game/battle/actors/components/BodyCom.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "game/battle/support/ActorEngineFixture.h"

class BodiesInTheWorld : public System {
public:
    struct BodyNode : Node {
        BodyCom* body = nullptr;
        static const NodeFieldList& nodeFields() { return NodeFieldList::of<&BodyNode::body>(); }
    };

    // This probe first, then the given systems of the actor space's list, in its order.
    template <class... Systems>
    static std::vector<ActorSpace::SystemEntry> before() {
        std::vector<ActorSpace::SystemEntry> systems = {ActorSpace::SystemEntry::of<BodiesInTheWorld>()};
        for (const ActorSpace::SystemEntry& entry : ActorEngineFixture::pick({&typeid(Systems)...}))
            systems.push_back(entry);
        return systems;
    }

    void addToEngine(EntityEngine* engine) override {
        NodeList* list = engine->getNodeList<BodyNode>();
        list->nodeAdded.add(this, &BodiesInTheWorld::added);
        list->nodeRemoved.add(this, &BodiesInTheWorld::removed);
    }
    void added(BodyNode* node) {
        node->body->instance->setUserData(node->entity);
        ActorServices::physics()->addBody(*node->body->instance);
    }
    void removed(BodyNode* node) {
        node->body->instance->setUserData(nullptr);
        ActorServices::physics()->removeBody(*node->body->instance);
    }
};
