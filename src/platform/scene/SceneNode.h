#pragma once
// A node of the 2D scene graph: an ordered tree of transforms with components.
//
// Ownership: nodes are shared objects (SceneNodePtr). A parent holds its children; whoever detached a
// node and wants to keep it holds its pointer. dispose() ends a node for good: it leaves its parent,
// disposes its whole subtree, removes its components and forgets its tap listeners.
//
// Transform: x, y (units of the parent), scaleX, scaleY, rotation (radians, clockwise on the y-down
// screen), alpha and colour multiply down the tree. A node is drawn and takes taps only while it is
// active and visible; a hidden or inactive node hides its subtree.
//
// Camera group: 0 means every camera draws and taps the node; any other value limits the node and its
// subtree to the cameras whose mask shares a bit with it.
//
// Taps: a node with `tappable` set takes taps on its own drawn area (its components' bounds); with
// `tappableChildren` as well it also takes taps that land on any of its visible descendants, including
// those that take no taps themselves. Nodes that take no taps are transparent to taps: the search goes
// on to whatever lies under them. The tap goes to the target's listeners and then to those of every
// ancestor that takes taps. holdTaps(ms) makes a node and its subtree take no tap for a while: a tap
// that lands there in that time is dropped (it goes to nothing beneath either).
//
// Dispose observers (for other platform layers, e.g. the tween library ending a node's tweens): a
// callback added with SceneNode::addDisposeObserver is called exactly once for every node that ends,
// either when it is disposed or, if it never was, when it is destroyed. The node is still a valid
// object during the call.
//
// Memory: a node made by create(), its shared-pointer bookkeeping, its child and component lists and
// its components all come from the block pool (BlockPool), and its tap signal holds no list until a
// listener is added; so once a scene has warmed up, making and dropping views of nodes with images and
// sprites allocates nothing. Names of up to 15 characters are kept inside the node; longer ones and
// user data allocate.
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/memory/BlockPool.h"
#include "platform/runtime/EventSignal.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/NodeComponent.h"
#include "platform/scene/TapEvent.h"

namespace platform {

class SceneNode;
class Engine2D;
using SceneNodePtr = std::shared_ptr<SceneNode>;

class SceneNode : public std::enable_shared_from_this<SceneNode> {
public:
    using ChildList = std::vector<SceneNodePtr, BlockAllocator<SceneNodePtr>>;
    using ComponentList =
        std::vector<std::unique_ptr<NodeComponent>, BlockAllocator<std::unique_ptr<NodeComponent>>>;

    // A new node and its control block in one block of the pool.
    static SceneNodePtr create(std::string_view name = {});
    explicit SceneNode(std::string_view name = {});
    virtual ~SceneNode();
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    // --- properties (plain fields, so tweens can drive them) ---
    std::string name;
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    float alpha = 1;
    Colour colour;
    unsigned cameraGroup = 0;
    bool active = true;
    bool visible = true;
    bool tappable = false;
    bool tappableChildren = false;

    void setPosition(float px, float py) {
        x = px;
        y = py;
    }
    void setScale(float s) {
        scaleX = s;
        scaleY = s;
    }
    // Sets the colour multiplier from 0xRRGGBB.
    void setColour(unsigned rgb) { colour = Colour::fromRgb(rgb); }

    // --- tree ---
    SceneNode* parent() const { return _parent; }
    std::size_t numChildren() const { return _children.size(); }
    // Appends (or moves to the end); the child first leaves its old parent. Returns the child.
    // Throws std::logic_error for nullptr, the node itself, one of its ancestors, or a disposed node.
    SceneNode* addChild(SceneNodePtr child);
    SceneNode* addChildAt(SceneNodePtr child, std::size_t index);
    // Detaches a direct child without disposing it; returns it (nullptr when it is not a child).
    SceneNodePtr removeChild(SceneNode* child);
    SceneNodePtr removeChildAt(std::size_t index);
    SceneNodePtr removeFromParent();
    void removeAllChildren();
    SceneNode* childAt(std::size_t index) const;
    // The first direct child with this name, or nullptr.
    SceneNode* childByName(std::string_view childName) const;
    SceneNode* firstChild() const { return _children.empty() ? nullptr : _children.front().get(); }
    SceneNode* lastChild() const { return _children.empty() ? nullptr : _children.back().get(); }
    SceneNode* previousSibling() const;
    SceneNode* nextSibling() const;
    // Index among the parent's children, or -1 without a parent.
    int index() const { return _parent ? static_cast<int>(_index) : -1; }
    int indexOfChild(const SceneNode* child) const;
    // Exchanges the places of two direct children; throws std::logic_error when either is not a child.
    void swapChildren(SceneNode* a, SceneNode* b);
    bool contains(const SceneNode* descendant) const;
    SceneNodePtr sharedFromThis() { return weak_from_this().lock(); }

    // --- life ---
    void dispose();
    bool isDisposed() const { return _disposed; }
    // The engine whose scene graph holds this node, or nullptr.
    Engine2D* engine() const { return _engine; }

    // --- components ---
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        addComponent(std::move(component));
        return raw;
    }
    // Attaches and runs the component's init() at once. Throws std::logic_error on a disposed node or
    // a component that already belongs to a node.
    NodeComponent* addComponent(std::unique_ptr<NodeComponent> component);
    // Removes and destroys the component; false when it is not on this node.
    bool removeComponent(NodeComponent* component);
    template <class T>
    T* getComponent() const {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    const ComponentList& components() const { return _components; }

    // --- taps ---
    EventSignal<const TapEvent&>& onTap() { return _onTap; }
    // For the next `milliseconds` of its engine's frames (Engine2D::time), no tap reaches this node or a
    // node under it. Nothing for a node in no engine.
    void holdTaps(int milliseconds);
    // Whether this node holds its subtree's taps now (its own hold only, not an ancestor's).
    bool holdsTaps() const;

    // --- user data: named values of any type ---
    void setUserData(const std::string& key, std::any value) { _userData[key] = std::move(value); }
    const std::any* userData(const std::string& key) const;
    template <class T>
    const T* userDataAs(const std::string& key) const {
        const std::any* value = userData(key);
        return value ? std::any_cast<T>(value) : nullptr;
    }
    void clearUserData(const std::string& key) { _userData.erase(key); }

    // --- transforms ---
    Matrix2D localTransform() const { return Matrix2D::compose(x, y, scaleX, scaleY, rotation); }
    Matrix2D worldTransform() const;
    float worldX() const;
    float worldY() const;
    // Products of the scales of the node and its ancestors (rotation is not taken into account).
    float worldScaleX() const;
    float worldScaleY() const;
    float worldAlpha() const;
    // World point of a local point, and back (false when a zero scale makes it impossible).
    void localToWorld(float lx, float ly, float& wx, float& wy) const;
    bool worldToLocal(float wx, float wy, float& lx, float& ly) const;
    // Union of the components' bounds in local units, if any component has bounds.
    std::optional<Rect> ownBounds() const;

    // --- dispose observers ---
    static ListenerId addDisposeObserver(std::function<void(SceneNode*)> observer);
    static bool removeDisposeObserver(ListenerId id);

protected:
    // Used by the engine for its root.
    void setEngine(Engine2D* engine);
    friend class Engine2D;

private:
    void changeEngine(Engine2D* engine);
    void renumberFrom(std::size_t start);
    void notifyDisposed();
    void checkNewChild(const SceneNodePtr& child) const;

    SceneNode* _parent = nullptr;
    std::size_t _index = 0;
    ChildList _children;
    ComponentList _components;
    EventSignal<const TapEvent&> _onTap;
    std::unordered_map<std::string, std::any> _userData;
    Engine2D* _engine = nullptr;
    // The engine time until which taps are held (holdTaps).
    std::int64_t _tapsHeldUntil = 0;
    bool _disposed = false;
    bool _notified = false;
};

}  // namespace platform
