/*
 * Turns a scene graph into two forms: readable JSON and a 64-bit digest for comparing runs. Both
 * walk the tree depth first, a node before its children and the children in index order. The dump
 * passes rotation and visibility down from parent to child, while the digest passes down the
 * depth. hashText() gives a digest its fixed-width text form.
 */
#include "SceneCapture.h"

#include "Digest.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/json/JsonValue.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Text.h"

namespace headless {

namespace {

// Rotation is summed on the way down: a node at 20 under a parent at 10 is written as 30. A node
// counts as shown when it and all its ancestors are active and visible, so a hidden parent hides
// its whole subtree here.
platform::JsonValue dumpNode(const platform::SceneNode& node, float parentRotation, bool parentShown) {
    platform::JsonValue j = platform::JsonValue::object();
    const float rotation = parentRotation + node.rotation;
    const bool shown = parentShown && node.active && node.visible;
    j.set("name", node.name);
    j.set("cameraGroup", node.cameraGroup);
    j.set("active", node.active);
    j.set("visible", node.visible);
    j.set("shown", shown);
    j.set("x", node.worldX());
    j.set("y", node.worldY());
    j.set("scaleX", node.worldScaleX());
    j.set("scaleY", node.worldScaleY());
    j.set("rotation", rotation);
    j.set("alpha", node.worldAlpha());
    j.set("tappable", node.tappable);
    for (const auto& component : node.components()) {
        if (const auto* image = dynamic_cast<const platform::Image*>(component.get())) {
            // An image without a texture is written as null, which differs from a node with no
            // image at all, where the key is missing.
            j.set("image", image->texture() != nullptr ? platform::JsonValue(image->texture()->name())
                                                       : platform::JsonValue(nullptr));
        } else if (const auto* text = dynamic_cast<const platform::Text*>(component.get())) {
            j.set("text", text->text());
        } else if (const auto* camera = dynamic_cast<const platform::Camera*>(component.get())) {
            platform::JsonValue c = platform::JsonValue::object();
            c.set("mask", camera->mask);
            c.set("zoom", camera->zoom);
            j.set("camera", std::move(c));
        }
    }
    platform::JsonValue children = platform::JsonValue::list();
    for (std::size_t i = 0; i < node.numChildren(); ++i) {
        children.push(dumpNode(*node.childAt(i), rotation, shown));
    }
    j.set("children", std::move(children));
    return j;
}

}  // namespace

std::string dumpScene(const platform::SceneNode& root) {
    return dumpNode(root, 0, true).dump(2) + "\n";
}

namespace {

// The depth is part of the digest because names in walking order do not fix the tree's shape: a
// child and a sibling would look alike. Scale, rotation, alpha and visibility are left out, so a
// change in those alone keeps the digest.
void hashNode(const platform::SceneNode& node, std::int64_t depth, Digest& digest) {
    digest.add(depth);
    digest.add(node.name);
    digest.add(hundredths(static_cast<double>(node.worldX())));
    digest.add(hundredths(static_cast<double>(node.worldY())));
    for (const auto& component : node.components()) {
        if (const auto* image = dynamic_cast<const platform::Image*>(component.get())) {
            // The tag tells an image from a text with the same string, and is added even when
            // there is no texture.
            digest.add(std::string_view("image"));
            digest.add(image->texture() != nullptr ? std::string_view(image->texture()->name()) : "");
        } else if (const auto* text = dynamic_cast<const platform::Text*>(component.get())) {
            digest.add(std::string_view("text"));
            digest.add(text->text());
        }
    }
    for (std::size_t i = 0; i < node.numChildren(); ++i) {
        hashNode(*node.childAt(i), depth + 1, digest);
    }
}

}  // namespace

std::uint64_t hashScene(const platform::SceneNode& root) {
    Digest digest;
    hashNode(root, 0, digest);
    return digest.value();
}

std::string hashText(std::uint64_t hash) {
    // Sixteen hex digits and the closing zero; leading zeros are kept, so 255 ends in 00ff after
    // twelve more zeros.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace headless
