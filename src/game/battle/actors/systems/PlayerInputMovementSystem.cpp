/*
 * Turns pointer events into a stored destination and, update by update, into a velocity for the
 * survivor's body. onTouch and onActiveChanged write _local in level units; update measures from
 * the body's present position to it, so the course corrects itself after a push or a change of
 * speed. _hasTouched keeps update from steering before a touch has supplied a spot. addToEngine
 * has to run before update, because the walk over _players does not check for a null list.
 */
#include "game/battle/actors/systems/PlayerInputMovementSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "G.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "framework/geom/Vector2D.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/AbstractSpace.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/gcomponents/anim/GFrameAnimation.h"
#include "game/battle/actors/systems/SystemNodes.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/runtime/Stage.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/scene/PointerEvent.h"
#include "platform/scene/SceneNode.h"

struct PlayerInputMovementSystem::PlayerNode : Node {
    PlayerCom* player = nullptr;
    BodyCom* body = nullptr;
    WeaponCom* weapon = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&PlayerNode::player, &PlayerNode::body, &PlayerNode::weapon>();
    }
};

void PlayerInputMovementSystem::addToEngine(EntityEngine* engine) {
    if (platform::Engine2D* renderer = G::renderer()) {
        _context = &renderer->context();
        _viewport = _context->stageViewRect();
        // The callback holds this system's address, so the id is kept for removeFromEngine to
        // detach it.
        _pointerListener =
            _context->onPointer().add([this](const platform::PointerEvent& event) { onTouch(event); });
    }
    _players = engine->getNodeList<PlayerNode>();
    _players->nodeAdded.add(this, &PlayerInputMovementSystem::onPlayerAdded);
    _players->nodeRemoved.add(this, &PlayerInputMovementSystem::onPlayerRemoved);
    _space = BattleServices::actorSpace();
    if (_space)
        _space->onActiveChangedSignal.add(this, &PlayerInputMovementSystem::onActiveChanged);
}

void PlayerInputMovementSystem::removeFromEngine(EntityEngine* engine) {
    if (_context)
        _context->onPointer().remove(_pointerListener);
    _context = nullptr;
    _pointerListener = 0;
    if (_space)
        _space->onActiveChangedSignal.remove(this, &PlayerInputMovementSystem::onActiveChanged);
    _space = nullptr;
    // _local keeps its old value, which has no effect until a new touch overwrites it and sets
    // this flag again.
    _hasTouched = false;
    System::removeFromEngine(engine);
}

void PlayerInputMovementSystem::onPlayerAdded(PlayerNode* node) {
    node->player->_heading = G::pool()->fetch<Point2D>();
}

void PlayerInputMovementSystem::onPlayerRemoved(PlayerNode* node) {
    // Clearing the pointer after the return keeps the same point from going back to the pool
    // twice.
    if (node->player->_heading)
        G::pool()->recycle(node->player->_heading);
    node->player->_heading = nullptr;
}

bool PlayerInputMovementSystem::isOnHudButton(const platform::PointerEvent& event) const {
    const AbstractSpace* hud = BattleServices::uiSpace();
    const platform::Engine2D* renderer = G::renderer();
    if (!hud || !hud->root() || !renderer)
        return false;
    const std::optional<platform::Engine2D::Hit> hit = renderer->hitTest(event.x, event.y);
    // The hit test covers the whole scene, so a hit counts only when its node lies under the
    // display's root.
    return hit && hud->root()->contains(hit->node);
}

void PlayerInputMovementSystem::onTouch(const platform::PointerEvent& event) {
    // A press that starts on a button of the heads-up display belongs to that button until it is let go.
    if (event.phase == platform::PointerPhase::Down)
        _pressOnHud = isOnHudButton(event);
    const bool onHud = _pressOnHud;
    // Cleared ahead of the early return below, so a release that arrives while the space is
    // inactive still ends the press.
    if (!event.held)
        _pressOnHud = false;
    const AbstractSpace* space = BattleServices::actorSpace();
    if (onHud || !event.held || !space || !space->isActive())
        return;
    const platform::Stage* stage = G::stage();
    _global.x = stage ? stage->mouseX() : event.x;
    _global.y = stage ? stage->mouseY() : event.y;
    _hasTouched = true;

    // The view as it is now: the window may have been resized since the system was added.
    if (_context)
        _viewport = _context->stageViewRect();
    const platform::Camera* camera = G::camera();
    const double zoom = camera ? camera->zoom : 1;
    const double cx = camera ? camera->positionX() : 0;
    const double cy = camera ? camera->positionY() : 0;
    // With a view 960 wide, zoom 2 and the camera at x 480, a touch at 720 gives (720 - 480) / 2 +
    // 480 = 600. The result is a fixed level spot: later camera movement does not shift it.
    _local.x = (_global.x - _viewport.width / 2.0) / zoom + cx;
    _local.y = (_global.y - _viewport.height / 2.0) / zoom + cy;
}

void PlayerInputMovementSystem::onActiveChanged(bool) {
    forEachNode<PlayerNode>(_players, [this](const PlayerNode& node) {
        platform::PhysicsBody* body = node.body->instance;
        if (!body)
            return;
        body->setVelocity(0, 0);
        // _hasTouched stays set, so the next update finds a distance of 0, takes the arrival
        // branch and leaves the survivor standing until a new touch.
        _local.x = body->x();
        _local.y = body->y();
    });
}

void PlayerInputMovementSystem::update(double) {
    // One pooled point serves the whole walk. The returns inside the lambda leave just that node's
    // visit, so the recycle after the walk is still reached.
    Point2D* offset = G::pool()->fetch<Point2D>();
    forEachNode<PlayerNode>(_players, [this, offset](const PlayerNode& node) {
        platform::PhysicsBody* body = node.body->instance;
        if (!body)
            return;
        offset->x = _local.x - body->x();
        offset->y = _local.y - body->y();
        if (!_hasTouched)
            return;

        PlayerCom& player = *node.player;
        const double distance = Vector2D::findLength(*offset);
        const double weight = node.weapon->data ? node.weapon->data->weight : 0;
        // A movementSpeed of 225 and a weight of 0.2 give 180. A weight above 1 would make the
        // speed negative and send the survivor away from the destination, hence the floor of 0.
        double speed = std::max(0.0, player.movementSpeed - player.movementSpeed * weight);
        // Leaving here keeps a zero-length offset from being normalised, and the heading stays as
        // it was, so the survivor goes on facing the way it walked.
        if (distance < ARRIVAL_DISTANCE) {
            body->setVelocity(0, 0);
            if (player.walk)
                player.walk->timeScale = 0;
            return;
        }
        double clip = 1;
        if (distance <= SLOWING_DISTANCE) {
            // The angle is in radians, from 1/16 to 1, so the factor runs from about 0.06 to 0.84.
            // At 8 units it is about 0.48, which turns a speed of 180 into about 86.
            clip = std::sin(distance / SLOWING_DISTANCE);
            speed *= clip;
        }
        // Also restarts the clip after an arrival has held it at 0.
        if (player.walk)
            player.walk->timeScale = clip;
        Vector2D::normalise(*offset, *offset);
        Point2D::scale(*offset, speed);
        body->setVelocity(offset->x, offset->y);
        if (player._heading) {
            // Copied by value, since offset is reused for the next node and then goes back to the
            // pool.
            player._heading->x = offset->x;
            player._heading->y = offset->y;
        }
    });
    G::pool()->recycle(offset);
}
