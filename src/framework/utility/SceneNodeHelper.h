#pragma once
#include <string>

#include "platform/scene/SceneNode.h"

// Finding nodes of the scene graph by name.
class SceneNodeHelper {
public:
    // Depth first, each node before its children and each child's whole subtree before the next
    // sibling, starting with root itself: the first node whose name equals `name`, or nullptr.
    static platform::SceneNode* findChild(platform::SceneNode* root, const std::string& name);
    // Removes every child of the node (they are detached, not disposed).
    static void clearChildren(platform::SceneNode* node);
};
