#pragma once
// Base of everything that attaches to a scene node: images, sprites, texts, cameras and the game's own
// display components.
//
// Hooks, all optional:
//  - init(): the attach hook, run at once when the component is added to a node (node() is set).
//  - render(gpu): the per-draw hook, run each time a camera draws the node. Custom drawables draw
//    straight through gpu.drawImage(...) here, in world units of the camera being drawn.
//  - localBounds(): the area that takes taps and counts as drawn, in the node's local units.
//  - onAddedToEngine / onRemovedFromEngine: the node joined or left an engine's scene graph.
//  - onRemoved(): the component is being removed from its node, or the node disposed.
//
// Memory: every component, of any class derived from this one, is allocated from the block pool
// (BlockPool), so making and dropping components allocates nothing once warm. A derived class needs
// nothing for that; members of its own that allocate (strings longer than 15 characters, growing
// vectors) still do, unless it keeps them small or reserves them once.
#include <cstddef>
#include <optional>

#include "platform/memory/BlockPool.h"
#include "platform/scene/Geometry.h"

namespace platform {

class SceneNode;
class GpuContext;
class Engine2D;

class NodeComponent {
public:
    virtual ~NodeComponent() = default;

    static void* operator new(std::size_t size) { return BlockPool::allocate(size); }
    // Called with the size of the most derived class (the destructor is virtual).
    static void operator delete(void* block, std::size_t size) noexcept {
        BlockPool::deallocate(block, size);
    }

    SceneNode* node() const { return _node; }

    virtual void init() {}
    virtual void render(GpuContext& /*gpu*/) {}
    virtual std::optional<Rect> localBounds() const { return std::nullopt; }
    virtual void onAddedToEngine(Engine2D& /*engine*/) {}
    virtual void onRemovedFromEngine(Engine2D& /*engine*/) {}
    virtual void onRemoved() {}

private:
    friend class SceneNode;
    SceneNode* _node = nullptr;
};

}  // namespace platform
