/*
 * Ties entities to the physics world and views to bodies. The signals of the body list add and
 * remove bodies, while the list of glued entities is copied from body to view, once on joining and
 * then at each update. Data flows one way: a view never moves its body.
 */
#include "game/battle/actors/systems/PhysicsBodySystem.h"

#include "framework/entities/EntityEngine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/systems/SystemNodes.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

struct PhysicsBodySystem::BNode : Node {
    BodyCom* body = nullptr;
    static const NodeFieldList& nodeFields() { return NodeFieldList::of<&BNode::body>(); }
};

struct PhysicsBodySystem::GlueNode : Node {
    BodyCom* body = nullptr;
    DisplayCom* display = nullptr;
    BodyDisplayGlueCom* glue = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&GlueNode::body, &GlueNode::display, &GlueNode::glue>();
    }
};

// The world is held by reference and used on every body's arrival and removal, so it must outlive
// this system's subscriptions.
PhysicsBodySystem::PhysicsBodySystem(platform::PhysicsWorld& physics) : _physics(physics) {}

void PhysicsBodySystem::addToEngine(EntityEngine* engine) {
    NodeList* bodies = engine->getNodeList<BNode>();
    bodies->nodeAdded.add(this, &PhysicsBodySystem::onBodyAdded);
    bodies->nodeRemoved.add(this, &PhysicsBodySystem::onBodyRemoved);
    _glued = engine->getNodeList<GlueNode>();
    _glued->nodeAdded.add(this, &PhysicsBodySystem::onGlueAdded);
}

void PhysicsBodySystem::onBodyAdded(BNode* node) {
    platform::PhysicsBody* body = node->body->instance;
    if (!body)
        return;
    // Set before the body enters the world, so the entity is already there when the body can first
    // take part in a contact.
    body->setUserData(node->entity);
    // A body that is already in the world is not added a second time.
    if (!body->isInWorld())
        _physics.addBody(*body);
}

void PhysicsBodySystem::onBodyRemoved(BNode* node) {
    platform::PhysicsBody* body = node->body->instance;
    if (!body)
        return;
    // Cleared so that the body does not keep a pointer to an entity it no longer belongs to.
    body->setUserData(nullptr);
    _physics.removeBody(*body);
}

// Glues at once, so a new view does not wait for the next update to reach its body's place.
void PhysicsBodySystem::onGlueAdded(GlueNode* node) {
    glue(*node);
}

void PhysicsBodySystem::glue(const GlueNode& node) {
    const platform::PhysicsBody* body = node.body->instance;
    platform::SceneNode* view = node.display->instance.get();
    if (!body || !view)
        return;
    // Position and rotation are switched separately, so a view can follow its body and keep its
    // own angle.
    if (node.glue->xy)
        view->setPosition(static_cast<float>(body->x()), static_cast<float>(body->y()));
    if (node.glue->r)
        view->rotation = static_cast<float>(body->rotation());
}

void PhysicsBodySystem::update(double) {
    forEachNode<GlueNode>(_glued, [](const GlueNode& node) { glue(node); });
}
