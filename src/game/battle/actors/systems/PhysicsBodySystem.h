#pragma once
// Puts the actors' bodies into the physics world and glues their views to them.
//   - a body joins the world when its entity is listed (BodyCom), with the entity in its user data, so
//     the sensor listeners find the entities of a contact; it leaves the world when the entity goes,
//     which also frees a body of the body pool for its next actor;
//   - a view with a BodyDisplayGlueCom takes the body's position (xy) and rotation (r) when it is listed
//     and again at every update. The system runs first in the frame, so views show the positions of the
//     previous physics step.
#include "framework/entities/System.h"

class NodeList;

namespace platform {
class PhysicsWorld;
}

class PhysicsBodySystem : public System {
public:
    explicit PhysicsBodySystem(platform::PhysicsWorld& physics);

    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    struct BNode;
    struct GlueNode;

    void onBodyAdded(BNode* node);
    void onBodyRemoved(BNode* node);
    void onGlueAdded(GlueNode* node);
    static void glue(const GlueNode& node);

    platform::PhysicsWorld& _physics;
    NodeList* _glued = nullptr;
};
