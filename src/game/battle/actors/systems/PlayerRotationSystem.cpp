/*
 * Each update eases the body's angle towards the direction of the heading left by the movement
 * system, then copies the result to the view, so physics and picture agree.
 */
#include "game/battle/actors/systems/PlayerRotationSystem.h"

#include <cmath>

#include "framework/entities/EntityEngine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "framework/geom/Point2D.h"
#include "framework/math/Angle.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/systems/SystemNodes.h"
#include "platform/physics/PhysicsBody.h"

struct PlayerRotationSystem::PlayerNode : Node {
    PlayerCom* player = nullptr;
    BodyCom* body = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&PlayerNode::player, &PlayerNode::body>();
    }
};

void PlayerRotationSystem::addToEngine(EntityEngine* engine) {
    _players = engine->getNodeList<PlayerNode>();
}

void PlayerRotationSystem::update(double time) {
    forEachNode<PlayerNode>(_players, [time](const PlayerNode& node) {
        platform::PhysicsBody* body = node.body->instance;
        if (!body)
            return;
        const Point2D* heading = node.player->_heading;
        // Only the direction counts here: the heading is a velocity, and its length does not
        // affect the angle.
        const double target = heading ? std::atan2(heading->y, heading->x) : 0;
        // Example: from 170 to -170 degrees the plain difference is -340, which wraps to 20.
        const double diff = Angle::wrapRadian(target - body->rotation());
        // Example: a step of 1/60 s covers 8/60 of the rest, so 12 of 90 degrees; a step of 0.125
        // s covers all of it.
        body->setRotation(body->rotation() + diff * time * TURN_RATE);
        if (node.player->rotation)
            node.player->rotation->rotation.setValue(body->rotation());
    });
}
