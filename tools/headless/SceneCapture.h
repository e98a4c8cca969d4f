#pragma once
// What the headless runner captures of the scene graph.
//  - dumpScene: the graph as JSON: every node with its name, camera group, active and visible state,
//    world position, scale and rotation, alpha, the image or text it shows, and its children.
//  - hashScene: a digest of every node's name, place in the tree, world position (to a hundredth of a
//    unit), image and text; two runs that show the same give the same digest.
#include <cstdint>
#include <string>

#include "Digest.h"

namespace platform {
class SceneNode;
}

namespace headless {

std::string dumpScene(const platform::SceneNode& root);
std::uint64_t hashScene(const platform::SceneNode& root);

}  // namespace headless
