#include "game/battle/actors/systems/DisplaySystem.h"

#include "framework/entities/EntityEngine.h"
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "platform/scene/SceneNode.h"

namespace {
// Room for the views of a busy battle, so that the table does not grow while it is played.
constexpr std::size_t EXPECTED_VIEWS = 512;
}  // namespace

struct DisplaySystem::DNode : Node {
    DisplayCom* display = nullptr;
    static const NodeFieldList& nodeFields() { return NodeFieldList::of<&DNode::display>(); }
};

DisplaySystem::DisplaySystem(platform::SceneNode* container) : _container(container) {
    _layers.reserve(EXPECTED_VIEWS);
}

void DisplaySystem::addToEngine(EntityEngine* engine) {
    NodeList* views = engine->getNodeList<DNode>();
    views->nodeAdded.add(this, &DisplaySystem::onDisplayAdded);
    views->nodeRemoved.add(this, &DisplaySystem::onDisplayRemoved);
}

int DisplaySystem::layerOf(const platform::SceneNode* view) const {
    auto found = _layers.find(view);
    return found == _layers.end() ? 0 : found->second;
}

void DisplaySystem::onDisplayAdded(DNode* node) {
    platform::SceneNode* view = node->display->instance.get();
    if (!view || !_container)
        return;
    const int z = node->display->z;
    _layers[view] = z;
    _container->addChild(node->display->instance);
    // Back past every sibling of a higher layer; the first one of the same or a lower layer stops it.
    platform::SceneNode* sibling = _container->lastChild();
    while (sibling) {
        if (sibling == view) {
            sibling = sibling->previousSibling();
        } else if (layerOf(sibling) > z) {
            _container->swapChildren(sibling, view);
            sibling = sibling->previousSibling();
        } else {
            break;
        }
    }
    view->active = true;
}

void DisplaySystem::onDisplayRemoved(DNode* node) {
    platform::SceneNode* view = node->display->instance.get();
    if (!view)
        return;
    view->active = false;
    _layers.erase(view);
    if (_container && view->parent() == _container)
        _container->removeChild(view);
}
