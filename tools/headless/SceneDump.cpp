/*
 * Builds a JSON tree with nlohmann::json by walking the scene graph depth first, handing each
 * child the rotation and shown state gathered so far, and writes it out as indented text. The
 * ordered variant keeps keys in the order they are set, so dumps compare well line by line.
 */
#include "SceneDump.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Camera.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Text.h"

namespace headless {

namespace {

nlohmann::ordered_json dumpNode(const platform::SceneNode& node, float parentRotation, bool parentShown) {
    nlohmann::ordered_json j;
    const float rotation = parentRotation + node.rotation;
    const bool shown = parentShown && node.active && node.visible;
    j["name"] = node.name;
    j["cameraGroup"] = node.cameraGroup;
    j["active"] = node.active;
    j["visible"] = node.visible;
    j["shown"] = shown;
    j["x"] = node.worldX();
    j["y"] = node.worldY();
    j["scaleX"] = node.worldScaleX();
    j["scaleY"] = node.worldScaleY();
    j["rotation"] = rotation;
    j["alpha"] = node.worldAlpha();
    j["tappable"] = node.tappable;
    for (const auto& component : node.components()) {
        if (const auto* image = dynamic_cast<const platform::Image*>(component.get())) {
            // The null is wrapped so that both branches have one type. If a node has several
            // images, the last one's name stays.
            j["image"] = image->texture() != nullptr ? nlohmann::ordered_json(image->texture()->name())
                                                     : nlohmann::ordered_json(nullptr);
        } else if (const auto* text = dynamic_cast<const platform::Text*>(component.get())) {
            j["text"] = text->text();
        } else if (const auto* camera = dynamic_cast<const platform::Camera*>(component.get())) {
            // Pairs that each start with a string make the library build an object here, not an
            // array.
            j["camera"] = {{"mask", camera->mask}, {"zoom", camera->zoom}};
        }
    }
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < node.numChildren(); ++i) {
        children.push_back(dumpNode(*node.childAt(i), rotation, shown));
    }
    j["children"] = std::move(children);
    return j;
}

}  // namespace

std::string dumpScene(const platform::SceneNode& root) {
    // The library's dump() throws if a name or text is not valid UTF-8.
    return dumpNode(root, 0, true).dump(2) + "\n";
}

}  // namespace headless
