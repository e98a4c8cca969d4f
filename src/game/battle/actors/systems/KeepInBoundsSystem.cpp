/*
 * Holds marked bodies inside the level by correcting their position after the fact. Each update
 * cuts the level rectangle to whole edges, clamps both coordinates of every listed body and writes
 * back only what changed. Velocity is left as it was.
 */
#include "game/battle/actors/systems/KeepInBoundsSystem.h"

#include "framework/entities/EntityEngine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/KeepWithinBoundsCom.h"
#include "game/battle/actors/systems/SystemNodes.h"
#include "platform/physics/PhysicsBody.h"

struct KeepInBoundsSystem::KNode : Node {
    KeepWithinBoundsCom* keep = nullptr;
    BodyCom* body = nullptr;
    static const NodeFieldList& nodeFields() { return NodeFieldList::of<&KNode::keep, &KNode::body>(); }
};

namespace {
double clampToEdges(double value, int low, int high) {
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}
}  // namespace

void KeepInBoundsSystem::addToEngine(EntityEngine* engine) {
    _nodes = engine->getNodeList<KNode>();
}

void KeepInBoundsSystem::update(double) {
    const platform::Rect& level = ActorConstants::LEVEL_BOUNDS;
    // The casts cut toward zero after the sum is made: x 0.5 with width 10.7 gives a right edge of
    // 11.
    const int left = static_cast<int>(level.x);
    const int right = static_cast<int>(level.x + level.width);
    const int top = static_cast<int>(level.y);
    const int bottom = static_cast<int>(level.y + level.height);
    forEachNode<KNode>(_nodes, [&](const KNode& node) {
        platform::PhysicsBody* body = node.body->instance;
        if (!body)
            return;
        const double x = clampToEdges(body->x(), left, right);
        const double y = clampToEdges(body->y(), top, bottom);
        // The clamp returns an inside value unchanged, so this exact comparison is true only for a
        // body that was really outside, and others are not repositioned.
        if (x != body->x() || y != body->y())
            body->setPosition(x, y);
    });
}
