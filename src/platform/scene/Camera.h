#pragma once
// The camera controller: a component whose node's world position is the world point shown at the
// centre of the view. Cameras draw in the order in which their nodes joined the engine's scene graph,
// each over the whole GPU context; taps are offered to them in the reverse order.
//
// World to screen: screen = (world - camera position) * zoom + centre of the view rectangle.
// A node is drawn and tapped through this camera when its camera group is 0 or shares a bit with the
// mask (groups apply to a node's whole subtree).
#include <memory>

#include "platform/runtime/EventSignal.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/NodeComponent.h"

namespace platform {

class LetterboxViewport;

class Camera : public NodeComponent {
public:
    explicit Camera(unsigned mask = ~0u) : mask(mask) {}
    ~Camera() override;

    unsigned mask;
    float zoom = 1;

    bool sees(unsigned cameraGroup) const { return cameraGroup == 0 || (cameraGroup & mask) != 0; }

    // The camera takes the viewport's zoom now and after every change of it (nullptr to stop).
    void setViewport(std::shared_ptr<LetterboxViewport> viewport);
    const std::shared_ptr<LetterboxViewport>& viewport() const { return _viewport; }

    // The view in screen pixels: the engine's GPU context view rectangle (empty outside an engine).
    Rect viewRect() const;
    Matrix2D worldToScreen() const;
    bool screenToWorld(float sx, float sy, float& wx, float& wy) const;
    // Camera position in world units (its node's world position).
    float positionX() const;
    float positionY() const;

    void onAddedToEngine(Engine2D& engine) override;
    void onRemovedFromEngine(Engine2D& engine) override;
    void onRemoved() override;

private:
    Engine2D* _engine = nullptr;
    std::shared_ptr<LetterboxViewport> _viewport;
    ListenerId _viewportListener = 0;
};

}  // namespace platform
