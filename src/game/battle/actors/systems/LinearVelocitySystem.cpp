/*
 * Copies the velocities stored in components onto physics bodies at every update. The node list
 * pairs each body with its velocity component, and entities whose body instance is missing are
 * passed over.
 */
#include "game/battle/actors/systems/LinearVelocitySystem.h"

#include "framework/entities/EntityEngine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/LinearVelocityCom.h"
#include "game/battle/actors/systems/SystemNodes.h"
#include "platform/physics/PhysicsBody.h"

struct LinearVelocitySystem::LNode : Node {
    BodyCom* body = nullptr;
    LinearVelocityCom* velocity = nullptr;
    static const NodeFieldList& nodeFields() { return NodeFieldList::of<&LNode::body, &LNode::velocity>(); }
};

void LinearVelocitySystem::addToEngine(EntityEngine* engine) {
    _nodes = engine->getNodeList<LNode>();
}

void LinearVelocitySystem::update(double) {
    forEachNode<LNode>(_nodes, [](const LNode& node) {
        platform::PhysicsBody* body = node.body->instance;
        if (!body)
            return;
        // This replaces the body's velocity and does not add to it, so a lasting change of speed
        // has to be made in the component.
        body->setVelocity(node.velocity->vx, node.velocity->vy);
        body->setAngularVelocity(node.velocity->vr);
    });
}
