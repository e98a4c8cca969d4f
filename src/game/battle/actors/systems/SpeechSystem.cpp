/*
 * Places the node of every entity that has both a DisplayCom and a SpeechCom at the survivor's
 * body position. addToEngine fetches the node list and update walks it, so addToEngine has to run
 * first: the walk reads the list's head without testing the list for null.
 */
#include "game/battle/actors/systems/SpeechSystem.h"

#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/SpeechCom.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "game/battle/actors/systems/SystemNodes.h"
#include "platform/physics/PhysicsBody.h"

struct SpeechSystem::SNode : Node {
    DisplayCom* display = nullptr;
    SpeechCom* speech = nullptr;
    static const NodeFieldList& nodeFields() { return NodeFieldList::of<&SNode::display, &SNode::speech>(); }
};

void SpeechSystem::addToEngine(EntityEngine* engine) {
    _nodes = engine->getNodeList<SNode>();
}

void SpeechSystem::update(double) {
    if (!PlayerDamagedSystem::isAlive || !ActorServices::player)
        return;
    // Each early return leaves the bubbles where they last were; it does not hide them.
    const BodyCom* body = ActorServices::player->get<BodyCom>();
    if (!body || !body->instance)
        return;
    // Read once before the walk, so that all bubbles of this update get the same point.
    const auto x = static_cast<float>(body->instance->x());
    const auto y = static_cast<float>(body->instance->y());
    forEachNode<SNode>(_nodes, [x, y](const SNode& node) {
        if (node.display->instance)
            node.display->instance->setPosition(x, y);
    });
}
