/*
 * Drives one scene graph: it steps the scene's time, draws the tree once through each active
 * camera and turns pointer events into taps. Drawing and hit testing walk the same tree with the
 * same visibility checks and the same parent * local transforms, but in opposite orders, so what
 * is drawn last is asked first for a tap. A tap needs a Down and an Up on the same node, and then
 * climbs from that node towards the root.
 */
#include "platform/scene/Engine2D.h"

#include <algorithm>

namespace platform {

Engine2D::Engine2D(SDL_Renderer* renderer) : _context(renderer), _root(SceneNode::create("root")) {
    _root->tappable = true;
    _root->setEngine(this);
}

Engine2D::~Engine2D() {
    // Nodes that the game still holds stay valid; they only leave this engine.
    _root->setEngine(nullptr);
    _cameras.clear();
}

// The flag is set before the signal goes out, so a listener that calls init() again returns at
// once. Until then advanceFrame() neither updates nor draws.
void Engine2D::init() {
    if (_initialised) {
        return;
    }
    _initialised = true;
    _onInitialised.dispatch();
}

void Engine2D::advanceFrame(int milliseconds) {
    _context.setFrameTime(milliseconds);
    if (!_initialised || !_autoUpdate) {
        return;
    }
    update(milliseconds);
    render();
}

void Engine2D::update(int milliseconds) {
    _time += milliseconds;
    // Set here as well as in advanceFrame(), because update() can be called on its own.
    _context.setFrameTime(milliseconds);
    _onUpdate.dispatch(milliseconds);
}

void Engine2D::buildDrawList() {
    _context.beginFrame();
    for (std::size_t i = 0; i < _cameras.size(); ++i) {
        Camera* camera = _cameras[i];
        SceneNode* cameraNode = camera->node();
        if (cameraNode == nullptr || !cameraNode->active) {
            continue;
        }
        _context.beginCamera(camera);
        drawNode(*_root, Matrix2D{}, 1.0f, Colour{}, *camera);
        _context.endCamera();
    }
}

void Engine2D::render() {
    buildDrawList();
    _context.submit();
}

// Alpha and colour multiply down the tree: a node at 0.5 under a parent at 0.5 draws at 0.25. A
// node that fails the first test takes its whole subtree with it.
void Engine2D::drawNode(SceneNode& node, const Matrix2D& parent, float parentAlpha,
                        const Colour& parentColour, Camera& camera) {
    if (!node.active || !node.visible || !camera.sees(node.cameraGroup)) {
        return;
    }
    const Matrix2D world = parent * node.localTransform();
    const float alpha = parentAlpha * node.alpha;
    const Colour colour{parentColour.r * node.colour.r, parentColour.g * node.colour.g,
                        parentColour.b * node.colour.b};
    // Must come before the components render, and they before the children, since each child
    // replaces the current node with itself.
    _context.setCurrentNode(&node, world, alpha, colour);
    // Indexes, not iterators: a per-draw hook may change the node.
    for (std::size_t i = 0; i < node._components.size(); ++i) {
        node._components[i]->render(_context);
    }
    for (std::size_t i = 0; i < node._children.size(); ++i) {
        // Held while it is drawn: a per-draw hook (an animation's completion) may detach it.
        const SceneNodePtr child = node._children[i];
        drawNode(*child, world, alpha, colour, camera);
    }
}

// Returns the frontmost node that takes the tap. Failing that, anyInside tells the parent that the
// point lies in this subtree, so a parent with tappableChildren can claim a tap on an untappable
// child. The flag is only ever raised, so one sibling cannot clear what another found.
SceneNode* Engine2D::hitNode(SceneNode& node, const Matrix2D& parent, const Camera& camera, float wx,
                             float wy, bool& anyInside) const {
    if (!node.active || !node.visible || !camera.sees(node.cameraGroup)) {
        return nullptr;
    }
    const Matrix2D world = parent * node.localTransform();
    bool childInside = false;
    for (std::size_t i = node._children.size(); i > 0; --i) {
        if (SceneNode* hit = hitNode(*node._children[i - 1], world, camera, wx, wy, childInside)) {
            return hit;
        }
    }
    bool ownInside = false;
    if (const std::optional<Rect> bounds = node.ownBounds()) {
        Matrix2D inverse;
        if (world.invert(inverse)) {
            float lx = 0;
            float ly = 0;
            inverse.apply(wx, wy, lx, ly);
            ownInside = bounds->contains(lx, ly);
        }
    }
    if (ownInside || childInside) {
        anyInside = true;
    }
    if (node.tappable && (ownInside || (node.tappableChildren && childInside))) {
        return &node;
    }
    return nullptr;
}

std::optional<Engine2D::Hit> Engine2D::hitTest(float stageX, float stageY) const {
    // A camera through which nothing takes the tap lets it fall through to the one drawn before
    // it.
    for (std::size_t i = _cameras.size(); i > 0; --i) {
        Camera* camera = _cameras[i - 1];
        if (camera->node() == nullptr || !camera->node()->active) {
            continue;
        }
        float wx = 0;
        float wy = 0;
        if (!camera->screenToWorld(stageX, stageY, wx, wy)) {
            continue;
        }
        bool anyInside = false;
        if (SceneNode* node = hitNode(*_root, Matrix2D{}, *camera, wx, wy, anyInside)) {
            return Hit{node, camera, wx, wy};
        }
    }
    return std::nullopt;
}

void Engine2D::handlePointer(const PointerEvent& event) {
    _context.onPointer().dispatch(event);
    if (event.phase == PointerPhase::Down) {
        const std::optional<Hit> hit = hitTest(event.x, event.y);
        // Held weakly, so a press does not keep the node alive; if it is gone by the Up, there is
        // no tap.
        _pressed = hit ? hit->node->weak_from_this() : std::weak_ptr<SceneNode>{};
        return;
    }
    if (event.phase == PointerPhase::Up) {
        const SceneNodePtr pressed = _pressed.lock();
        // Cleared before delivery, so a second Up without a new Down does nothing.
        _pressed.reset();
        if (!pressed) {
            return;
        }
        const std::optional<Hit> hit = hitTest(event.x, event.y);
        if (hit && hit->node == pressed.get() && !tapsHeld(*hit->node)) {
            deliverTap(*hit, event.x, event.y);
        }
    }
}

// One holding ancestor stops taps for its whole subtree. This is asked at the Up, not at the Down.
bool Engine2D::tapsHeld(const SceneNode& node) {
    for (const SceneNode* n = &node; n != nullptr; n = n->parent()) {
        if (n->holdsTaps()) {
            return true;
        }
    }
    return false;
}

void Engine2D::deliverTap(const Hit& hit, float stageX, float stageY) {
    // Hold the whole chain: a listener may dispose nodes of it.
    _tapChain.clear();
    for (SceneNode* n = hit.node; n != nullptr; n = n->parent()) {
        if (n == hit.node || n->tappable) {
            if (SceneNodePtr held = n->sharedFromThis()) {
                _tapChain.push_back(std::move(held));
            }
        }
    }
    TapEvent event{hit.node, nullptr, hit.camera, stageX, stageY, hit.worldX, hit.worldY};
    // Runs from the hit node upwards, and one event object serves the whole chain with only
    // currentTarget changing. A node disposed by an earlier listener is skipped.
    for (const SceneNodePtr& n : _tapChain) {
        if (n->isDisposed()) {
            continue;
        }
        event.currentTarget = n.get();
        n->onTap().dispatch(event);
    }
    _tapChain.clear();
}

// Registering twice keeps the first place, which matters because list order is drawing order.
void Engine2D::registerCamera(Camera* camera) {
    if (std::find(_cameras.begin(), _cameras.end(), camera) == _cameras.end()) {
        _cameras.push_back(camera);
    }
}

void Engine2D::unregisterCamera(Camera* camera) {
    _cameras.erase(std::remove(_cameras.begin(), _cameras.end(), camera), _cameras.end());
}

}  // namespace platform
