/*
 * Counts down the seconds of each entity with a TimeToLiveCom and destroys those that run out.
 * addToEngine has to run before update, which walks the list stored there.
 */
#include "game/battle/actors/systems/TimeToLiveSystem.h"

#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "game/battle/actors/components/TimeToLiveCom.h"
#include "game/battle/actors/systems/SystemNodes.h"

struct TimeToLiveSystem::TNode : Node {
    TimeToLiveCom* life = nullptr;
    static const NodeFieldList& nodeFields() { return NodeFieldList::of<&TNode::life>(); }
};

void TimeToLiveSystem::addToEngine(EntityEngine* engine) {
    _nodes = engine->getNodeList<TNode>();
}

void TimeToLiveSystem::update(double time) {
    forEachNode<TNode>(_nodes, [time](const TNode& node) {
        node.life->seconds -= time;
        // With 0.05 s left, a frame of 0.1 s gives -0.05, so overshooting ends the actor too.
        if (node.life->seconds <= 0)
            node.entity->destroy();
    });
}
