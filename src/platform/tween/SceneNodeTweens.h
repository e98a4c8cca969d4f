#pragma once
// Tweening of scene-node properties, with the guarantee that no tween acts on a node that has ended.
//
// While a SceneNodeTweens exists, every node that is disposed (or destroyed without being disposed)
// first loses all its tweens in the given Tweener. Make one next to the game's Tweener and keep it for
// as long as that Tweener lives.
//
// The properties are the node's plain fields: X, Y, SCALE_X, SCALE_Y, ROTATION (radians), ALPHA and the
// colour multiplier's COLOUR_R, COLOUR_G, COLOUR_B. Tween a node with
//     nodeTweens.tween(node, 0.25, {{SceneNodeTweens::SCALE_X, 1}, {SceneNodeTweens::SCALE_Y, 1}});
// or directly through the Tweener with the node pointer as the target.
#include <initializer_list>

#include "platform/runtime/EventSignal.h"
#include "platform/tween/Tweener.h"

namespace platform {

class SceneNode;

class SceneNodeTweens {
public:
    static const TweenProperty X;
    static const TweenProperty Y;
    static const TweenProperty SCALE_X;
    static const TweenProperty SCALE_Y;
    static const TweenProperty ROTATION;
    static const TweenProperty ALPHA;
    static const TweenProperty COLOUR_R;
    static const TweenProperty COLOUR_G;
    static const TweenProperty COLOUR_B;

    explicit SceneNodeTweens(Tweener& tweener);
    ~SceneNodeTweens();
    SceneNodeTweens(const SceneNodeTweens&) = delete;
    SceneNodeTweens& operator=(const SceneNodeTweens&) = delete;

    Tweener& tweener() { return _tweener; }

    // Tweens properties of `node`. Throws std::logic_error for a disposed node (and as Tweener::tween).
    TweenHandle tween(SceneNode& node, double duration, std::initializer_list<TweenTo> properties,
                      TweenOptions options = {});

private:
    Tweener& _tweener;
    ListenerId _observer;
};

}  // namespace platform
