/*
 * Searches a scene subtree by name through recursion and empties a node of its children; both
 * accept a null node.
 */
#include "framework/utility/SceneNodeHelper.h"

platform::SceneNode* SceneNodeHelper::findChild(platform::SceneNode* root, const std::string& name) {
    if (root == nullptr) {
        return nullptr;
    }
    if (root->name == name) {
        return root;
    }
    for (platform::SceneNode* child = root->firstChild(); child != nullptr; child = child->nextSibling()) {
        // The first hit ends the search, so with duplicate names the later siblings are not
        // visited.
        if (platform::SceneNode* found = findChild(child, name)) {
            return found;
        }
    }
    return nullptr;
}

void SceneNodeHelper::clearChildren(platform::SceneNode* node) {
    if (node != nullptr) {
        node->removeAllChildren();
    }
}
