/*
 * Keeps three things in step across a tree of nodes: the parent's ordered list, each child's
 * cached place in it, and the engine pointer shared by the whole subtree. Attaching and detaching
 * go through addChildAt and removeChildAt, which fix the list, the parent and the numbering first
 * and let changeEngine walk the subtree last, so component hooks see a consistent tree. Ending a
 * node announces it to the observers first, then tells components that they left the engine, then
 * that they were removed. World values are not cached: each call walks up the parents.
 */
#include "platform/scene/SceneNode.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/Engine2D.h"

namespace platform {

namespace {
// One list serves all nodes; as a function-local static it is built on first use, so an observer
// may be added before any node exists.
EventSignal<SceneNode*>& disposeObservers() {
    static EventSignal<SceneNode*> observers;
    return observers;
}
}  // namespace

SceneNodePtr SceneNode::create(std::string_view name) {
    // Shared ownership from the start is what lets weak_from_this() find an owner later; for a
    // node built without a shared pointer, sharedFromThis() gives nullptr.
    return std::allocate_shared<SceneNode>(BlockAllocator<SceneNode>{}, name);
}

SceneNode::SceneNode(std::string_view nodeName) : name(nodeName) {}

SceneNode::~SceneNode() {
    notifyDisposed();
    // Children that someone else still holds outlive this node, so their parent pointer is cleared
    // and they leave the engine before the list goes. After dispose() both lists are already empty
    // and these loops do nothing.
    for (auto& child : _children) {
        child->_parent = nullptr;
        child->changeEngine(nullptr);
    }
    changeEngine(nullptr);
    for (auto& component : _components) {
        component->onRemoved();
        component->_node = nullptr;
    }
}

void SceneNode::notifyDisposed() {
    if (_notified) {
        return;
    }
    // Set before the dispatch, so an observer that disposes the node again, or the later
    // destructor, causes no second call.
    _notified = true;
    disposeObservers().dispatch(this);
}

ListenerId SceneNode::addDisposeObserver(std::function<void(SceneNode*)> observer) {
    return disposeObservers().add(std::move(observer));
}

bool SceneNode::removeDisposeObserver(ListenerId id) {
    return disposeObservers().remove(id);
}

void SceneNode::setEngine(Engine2D* engine) {
    changeEngine(engine);
}

// Moves the whole subtree to another engine, or to none for nullptr. A node's own components are
// told before its children's, and during onRemovedFromEngine engine() still returns the old
// engine. A node already on that engine returns at once, without visiting its subtree.
void SceneNode::changeEngine(Engine2D* engine) {
    if (_engine == engine) {
        return;
    }
    Engine2D* previous = _engine;
    if (previous != nullptr) {
        for (auto& component : _components) {
            component->onRemovedFromEngine(*previous);
        }
    }
    _engine = engine;
    if (engine != nullptr) {
        for (auto& component : _components) {
            component->onAddedToEngine(*engine);
        }
    }
    // Walks by index and reads the size again each time, because a hook may add or remove children
    // and so invalidate iterators.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->changeEngine(engine);
    }
}

void SceneNode::checkNewChild(const SceneNodePtr& child) const {
    if (!child) {
        throw std::logic_error("A scene node cannot add a null child");
    }
    // The search goes up from this node: finding the child there means it is an ancestor, and
    // adding it would close a ring in which every walk up the parents runs forever.
    if (child.get() == this || child->contains(this)) {
        throw std::logic_error("A scene node cannot be added to itself or to one of its descendants");
    }
    if (child->_disposed || _disposed) {
        throw std::logic_error("A disposed scene node cannot be added or take children");
    }
}

SceneNode* SceneNode::addChild(SceneNodePtr child) {
    checkNewChild(child);
    // For a child already here the last place is one less, since it is taken out before being put
    // back.
    const std::size_t end = child->_parent == this ? _children.size() - 1 : _children.size();
    return addChildAt(std::move(child), end);
}

SceneNode* SceneNode::addChildAt(SceneNodePtr child, std::size_t index) {
    checkNewChild(child);
    SceneNodePtr keep = child;
    if (child->_parent == this) {
        // Moving within this node: no leave or join.
        const std::size_t from = child->_index;
        // The index counts places after the child is taken out: moving A to 2 in A, B, C, D leaves
        // B, C, D and then gives B, C, A, D. Numbering restarts at the lower of the old and new
        // places, here 0.
        _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(from));
        index = std::min(index, _children.size());
        _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), child);
        renumberFrom(std::min(from, index));
        return child.get();
    }
    if (child->_parent != nullptr) {
        // Leaving the old parent takes the child out of its engine, so its components get both the
        // leave and the join hook even when both parents share one engine. The index is limited
        // only afterwards, as those hooks may have changed this list.
        child->_parent->removeChild(child.get());
    }
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->_parent = this;
    renumberFrom(index);
    child->changeEngine(_engine);
    return child.get();
}

// Must follow every insertion or erasure, from the lowest changed place: removal, sibling lookup
// and swapping trust _index without searching.
void SceneNode::renumberFrom(std::size_t start) {
    for (std::size_t i = start; i < _children.size(); ++i) {
        _children[i]->_index = i;
    }
}

SceneNodePtr SceneNode::removeChild(SceneNode* child) {
    if (child == nullptr || child->_parent != this) {
        return nullptr;
    }
    return removeChildAt(child->_index);
}

SceneNodePtr SceneNode::removeChildAt(std::size_t index) {
    if (index >= _children.size()) {
        return nullptr;
    }
    // This copy keeps the child alive through the erase and the hooks; if the caller drops the
    // returned pointer and nobody else holds one, the child is destroyed.
    SceneNodePtr child = _children[index];
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    renumberFrom(index);
    child->_parent = nullptr;
    child->_index = 0;
    child->changeEngine(nullptr);
    return child;
}

SceneNodePtr SceneNode::removeFromParent() {
    return _parent != nullptr ? _parent->removeChild(this) : nullptr;
}

void SceneNode::removeAllChildren() {
    // Taking the last child each time means no sibling needs renumbering. The children are
    // detached, not disposed.
    while (!_children.empty()) {
        removeChildAt(_children.size() - 1);
    }
}

SceneNode* SceneNode::childAt(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

SceneNode* SceneNode::childByName(std::string_view childName) const {
    for (const auto& child : _children) {
        if (child->name == childName) {
            return child.get();
        }
    }
    return nullptr;
}

SceneNode* SceneNode::previousSibling() const {
    if (_parent == nullptr || _index == 0) {
        return nullptr;
    }
    return _parent->_children[_index - 1].get();
}

SceneNode* SceneNode::nextSibling() const {
    if (_parent == nullptr || _index + 1 >= _parent->_children.size()) {
        return nullptr;
    }
    return _parent->_children[_index + 1].get();
}

int SceneNode::indexOfChild(const SceneNode* child) const {
    return child != nullptr && child->_parent == this ? static_cast<int>(child->_index) : -1;
}

void SceneNode::swapChildren(SceneNode* a, SceneNode* b) {
    if (a == nullptr || b == nullptr || a->_parent != this || b->_parent != this) {
        throw std::logic_error("Only two children of the same scene node can swap places");
    }
    // List places and cached indices must be exchanged together. No hooks run, and swapping a
    // child with itself changes nothing.
    std::swap(_children[a->_index], _children[b->_index]);
    std::swap(a->_index, b->_index);
}

void SceneNode::holdTaps(int milliseconds) {
    if (_engine != nullptr) {
        // A new call replaces the earlier deadline, even with a sooner one. At engine time 1000,
        // holdTaps(300) stores 1300: taps are held at 1299 and free again at 1300.
        _tapsHeldUntil = _engine->time() + milliseconds;
    }
}

bool SceneNode::holdsTaps() const {
    return _engine != nullptr && _engine->time() < _tapsHeldUntil;
}

// A node counts as containing itself; nullptr gives false.
bool SceneNode::contains(const SceneNode* descendant) const {
    for (const SceneNode* n = descendant; n != nullptr; n = n->_parent) {
        if (n == this) {
            return true;
        }
    }
    return false;
}

void SceneNode::dispose() {
    if (_disposed) {
        return;
    }
    // The parent may hold the last shared pointer, so without this one removeFromParent() could
    // destroy the node in the middle of its own disposal.
    const SceneNodePtr keep = weak_from_this().lock();
    _disposed = true;
    // Observers run while the parent, children and components are still in place; _disposed is
    // already set, so a nested dispose() returns at once.
    notifyDisposed();
    removeFromParent();
    while (!_children.empty()) {
        SceneNodePtr child = _children.back();
        child->dispose();
        // A child normally leaves the list in its own dispose(). One whose disposal is already
        // under way, for instance when its observer disposes this parent, returns early and is
        // still here; without this removal the loop would never end.
        if (!_children.empty() && _children.back() == child) {
            removeChildAt(_children.size() - 1);
        }
    }
    // The list is emptied before the hooks run, so onRemoved() finds no components on the node,
    // though node() still works. The components are destroyed together, after the last hook.
    ComponentList components = std::move(_components);
    _components.clear();
    for (auto& component : components) {
        component->onRemoved();
        component->_node = nullptr;
    }
    components.clear();
    _onTap.removeAll();
    _userData.clear();
}

NodeComponent* SceneNode::addComponent(std::unique_ptr<NodeComponent> component) {
    if (!component) {
        throw std::logic_error("A scene node cannot add a null component");
    }
    if (_disposed) {
        throw std::logic_error("A disposed scene node cannot take components");
    }
    if (component->_node != nullptr) {
        throw std::logic_error("A component already belongs to a scene node");
    }
    NodeComponent* raw = component.get();
    // The component is linked and listed before init(), so init() can use node() and look up its
    // neighbours. On a node outside an engine, onAddedToEngine waits until changeEngine brings
    // one.
    raw->_node = this;
    _components.push_back(std::move(component));
    raw->init();
    if (_engine != nullptr && raw->_node == this) {
        raw->onAddedToEngine(*_engine);
    }
    return raw;
}

bool SceneNode::removeComponent(NodeComponent* component) {
    for (auto it = _components.begin(); it != _components.end(); ++it) {
        if (it->get() == component) {
            // Taken out of the list before its hooks run, so they no longer find it there; it is
            // destroyed on return.
            std::unique_ptr<NodeComponent> owned = std::move(*it);
            _components.erase(it);
            if (_engine != nullptr) {
                owned->onRemovedFromEngine(*_engine);
            }
            owned->onRemoved();
            owned->_node = nullptr;
            return true;
        }
    }
    return false;
}

const std::any* SceneNode::userData(const std::string& key) const {
    const auto it = _userData.find(key);
    return it == _userData.end() ? nullptr : &it->second;
}

Matrix2D SceneNode::worldTransform() const {
    Matrix2D m = localTransform();
    for (const SceneNode* p = _parent; p != nullptr; p = p->_parent) {
        // The parent goes on the left because it acts last: a child at x 10 under a parent at x
        // 100 with scale 2 lands at 2 * 10 + 100 = 120.
        m = p->localTransform() * m;
    }
    return m;
}

float SceneNode::worldX() const {
    return worldTransform().tx;
}

float SceneNode::worldY() const {
    return worldTransform().ty;
}

float SceneNode::worldScaleX() const {
    float s = scaleX;
    for (const SceneNode* p = _parent; p != nullptr; p = p->_parent) {
        s *= p->scaleX;
    }
    return s;
}

float SceneNode::worldScaleY() const {
    float s = scaleY;
    for (const SceneNode* p = _parent; p != nullptr; p = p->_parent) {
        s *= p->scaleY;
    }
    return s;
}

float SceneNode::worldAlpha() const {
    float a = alpha;
    for (const SceneNode* p = _parent; p != nullptr; p = p->_parent) {
        a *= p->alpha;
    }
    return a;
}

void SceneNode::localToWorld(float lx, float ly, float& wx, float& wy) const {
    worldTransform().apply(lx, ly, wx, wy);
}

bool SceneNode::worldToLocal(float wx, float wy, float& lx, float& ly) const {
    Matrix2D inverse;
    // On failure lx and ly keep their old values, so check the result before using them.
    if (!worldTransform().invert(inverse)) {
        return false;
    }
    inverse.apply(wx, wy, lx, ly);
    return true;
}

std::optional<Rect> SceneNode::ownBounds() const {
    std::optional<Rect> result;
    for (const auto& component : _components) {
        const std::optional<Rect> b = component->localBounds();
        if (!b) {
            continue;
        }
        if (!result) {
            result = b;
        } else {
            // Works on edges, not sizes: {-10, -10, 20, 20} and {0, 0, 30, 5} have right edges 10
            // and 30 and bottoms 10 and 5, giving {-10, -10, 40, 20}. Children's areas are not
            // included.
            const float left = std::min(result->x, b->x);
            const float top = std::min(result->y, b->y);
            const float right = std::max(result->x + result->width, b->x + b->width);
            const float bottom = std::max(result->y + result->height, b->y + b->height);
            result = Rect{left, top, right - left, bottom - top};
        }
    }
    return result;
}

}  // namespace platform
