/*
 * Connects scene nodes to a Tweener: the static properties read and write node fields through an
 * untyped target pointer, and a dispose observer ends a node's tweens. The observer uses _tweener,
 * so that Tweener must outlive this object.
 */
#include "platform/tween/SceneNodeTweens.h"

#include <stdexcept>
#include <utility>

#include "platform/scene/SceneNode.h"

namespace platform {

namespace {

// The pointer must have been stored as a SceneNode*, since a cast back from void* adjusts no
// address for a derived type.
SceneNode& nodeOf(void* target) {
    return *static_cast<SceneNode*>(target);
}

}  // namespace

// FIELD serves as both the name and the member expression, so colour.r works too. Values narrow to
// float when written.
#define CINDER_NODE_PROPERTY(NAME, FIELD)                                               \
    const TweenProperty SceneNodeTweens::NAME{                                          \
        #FIELD, [](void* target) { return static_cast<double>(nodeOf(target).FIELD); }, \
        [](void* target, double value) { nodeOf(target).FIELD = static_cast<float>(value); }};

CINDER_NODE_PROPERTY(X, x)
CINDER_NODE_PROPERTY(Y, y)
CINDER_NODE_PROPERTY(SCALE_X, scaleX)
CINDER_NODE_PROPERTY(SCALE_Y, scaleY)
CINDER_NODE_PROPERTY(ROTATION, rotation)
CINDER_NODE_PROPERTY(ALPHA, alpha)
CINDER_NODE_PROPERTY(COLOUR_R, colour.r)
CINDER_NODE_PROPERTY(COLOUR_G, colour.g)
CINDER_NODE_PROPERTY(COLOUR_B, colour.b)

#undef CINDER_NODE_PROPERTY

SceneNodeTweens::SceneNodeTweens(Tweener& tweener) : _tweener(tweener) {
    // The lambda captures this, so the destructor has to remove it.
    _observer = SceneNode::addDisposeObserver([this](SceneNode* node) { _tweener.killTweensOf(node); });
}

SceneNodeTweens::~SceneNodeTweens() {
    SceneNode::removeDisposeObserver(_observer);
}

TweenHandle SceneNodeTweens::tween(SceneNode& node, double duration,
                                   std::initializer_list<TweenTo> properties, TweenOptions options) {
    if (node.isDisposed()) {
        throw std::logic_error("A disposed node cannot be tweened.");
    }
    return _tweener.tween(&node, duration, properties, std::move(options));
}

}  // namespace platform
