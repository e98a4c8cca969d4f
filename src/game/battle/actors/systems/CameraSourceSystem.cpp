/*
 * Moves the game camera after the survivor's body and eases its zoom. A newly listed source may
 * first make the camera jump in onSourceAdded(); from then on update() chases the body, corrects
 * the position against the bounds and only then writes it to the camera's node. The zoom depends
 * on the squared target distance that ActorPerceptionSystem leaves on PlayerCom.
 */
#include "game/battle/actors/systems/CameraSourceSystem.h"

#include <cmath>

#include "G.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/CameraSourceCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/systems/SystemNodes.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneNode.h"

struct CameraSourceSystem::CNode : Node {
    CameraSourceCom* source = nullptr;
    BodyCom* body = nullptr;
    PlayerCom* player = nullptr;
    WeaponCom* weapon = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&CNode::source, &CNode::body, &CNode::player, &CNode::weapon>();
    }
};

CameraSourceSystem::CameraSourceSystem(platform::Camera& camera) : _camera(camera) {}

void CameraSourceSystem::addToEngine(EntityEngine* engine) {
    _nodes = engine->getNodeList<CNode>();
    _nodes->nodeAdded.add(this, &CameraSourceSystem::onSourceAdded);
}

void CameraSourceSystem::onSourceAdded(CNode* node) {
    platform::SceneNode* camera = _camera.node();
    const platform::PhysicsBody* body = node->body->instance;
    // The flag stays set when the camera node or the body is missing; only a completed jump clears
    // it.
    if (!node->source->focusOnAdded || !camera || !body)
        return;
    node->source->focusOnAdded = false;
    camera->setPosition(static_cast<float>(body->x()), static_cast<float>(body->y()));
}

void CameraSourceSystem::update(double time) {
    platform::SceneNode* camera = _camera.node();
    if (!camera)
        return;
    const platform::Rect view = _camera.viewRect();
    const double zoom = _camera.zoom;
    // Half the view in world units: a view 800 wide at zoom 2 shows 400 units, so 200 to each
    // side.
    const double halfWidth = view.width / 2.0 * (1 / zoom);
    const double halfHeight = view.height / 2.0 * (1 / zoom);
    forEachNode<CNode>(_nodes, [&](const CNode& node) {
        const platform::PhysicsBody* body = node.body->instance;
        if (!body)
            return;
        // Chase, in whole units.
        double x = camera->x;
        double y = camera->y;
        // With time 0.02 and a multiplier of 2, a gap of 120 gives 4.8 and moves 4 units, while a
        // gap of 24 gives 0.96 and moves none. Truncation treats both directions alike; rounding
        // down would make a gap of -24 creep by -1.
        x += std::trunc((body->x() - x) * time * node.source->chaseMultiplier);
        y += std::trunc((body->y() - y) * time * node.source->chaseMultiplier);

        // The view stays inside the bounds.
        if (node.source->bounds) {
            const platform::Rect& bounds = *node.source->bounds;
            const int left = static_cast<int>(bounds.x);
            const int right = static_cast<int>(bounds.x + bounds.width);
            const int top = static_cast<int>(bounds.y);
            const int bottom = static_cast<int>(bounds.y + bounds.height);
            // The camera position is the view's centre, so the edge lies half a view away: with
            // left at 0 and a half width of 200, x = 150 would show 50 units outside and is put
            // back to 200.
            if (x - halfWidth < left) {
                x = std::trunc(left + halfWidth);
            } else if (x + halfWidth > right) {
                x = std::trunc(right - halfWidth);
            }
            if (y - halfHeight < top) {
                y = std::trunc(top + halfHeight);
            } else if (y + halfHeight > bottom) {
                y = std::trunc(bottom - halfHeight);
            }
        }
        camera->setPosition(static_cast<float>(x), static_cast<float>(y));

        // Zoom out while the target is beyond range / sqrt(2).
        const double range = node.weapon->data ? node.weapon->data->range : 0;
        const double full = G::screenZoom();
        // Compares squares to avoid roots: at range 200, a target 100 away gives 20000 < 40000 and
        // keeps the full zoom, one 150 away gives 45000 and zooms out. Without weapon data the
        // range is 0, the test fails and the camera zooms out.
        const double target = node.player->_dist2ToEnemy * 2 < range * range ? full : FAR_ZOOM * full;
        _camera.zoom = static_cast<float>(_camera.zoom + (target - _camera.zoom) * time);
    });
}
