#pragma once
// Writes the scene graph as JSON: every node with its name, camera group, active and visible state,
// world position, scale and rotation, alpha, the image or text it shows, and its children.
#include <string>

namespace platform {
class SceneNode;
}

namespace headless {

std::string dumpScene(const platform::SceneNode& root);

}  // namespace headless
