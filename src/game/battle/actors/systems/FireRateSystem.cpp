/*
 * Adds the frame's time to the fire timers in its node list and stores the gain in each timer's
 * delta; nothing is reset or compared here.
 */
#include "game/battle/actors/systems/FireRateSystem.h"

#include "framework/entities/EntityEngine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "game/battle/actors/components/FireRateCom.h"
#include "game/battle/actors/systems/SystemNodes.h"

struct FireRateSystem::TimerNode : Node {
    FireRateCom* timer = nullptr;
    static const NodeFieldList& nodeFields() { return NodeFieldList::of<&TimerNode::timer>(); }
};

void FireRateSystem::addToEngine(EntityEngine* engine) {
    _timers = engine->getNodeList<TimerNode>();
}

void FireRateSystem::update(double time) {
    forEachNode<TimerNode>(_timers, [time](const TimerNode& node) {
        const double previous = node.timer->elapsed;
        node.timer->elapsed += time;
        // Taken from the two sums, so delta matches what elapsed really gained after rounding.
        node.timer->delta = node.timer->elapsed - previous;
    });
}
