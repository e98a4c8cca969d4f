/*
 * Converts between world and screen positions around a node, and registers the camera with an
 * engine until a removal callback or the destructor takes it out. A shared viewport can drive the
 * zoom through a listener.
 */
#include "platform/scene/Camera.h"

#include "platform/scene/Engine2D.h"
#include "platform/scene/LetterboxViewport.h"
#include "platform/scene/SceneNode.h"

namespace platform {

Camera::~Camera() {
    // Removes the listener, which captures this and must not outlive the camera.
    setViewport(nullptr);
    if (_engine != nullptr) {
        _engine->unregisterCamera(this);
    }
}

void Camera::setViewport(std::shared_ptr<LetterboxViewport> viewport) {
    if (_viewport) {
        _viewport->onChanged().remove(_viewportListener);
        _viewportListener = 0;
    }
    _viewport = std::move(viewport);
    if (_viewport) {
        _viewportListener = _viewport->onChanged().add([this] { zoom = _viewport->zoom(); });
        zoom = _viewport->zoom();
    }
}

Rect Camera::viewRect() const {
    return _engine != nullptr ? _engine->context().stageViewRect() : Rect{};
}

float Camera::positionX() const {
    return node() != nullptr ? node()->worldX() : 0;
}

float Camera::positionY() const {
    return node() != nullptr ? node()->worldY() : 0;
}

Matrix2D Camera::worldToScreen() const {
    const Rect view = viewRect();
    const float cx = view.x + view.width / 2;
    const float cy = view.y + view.height / 2;
    // With a 960 by 640 view at the origin, zoom 2 and the camera at (100, 50), the offsets are
    // 280 and 220, so that point lands on (480, 320).
    return Matrix2D{zoom, 0, 0, zoom, cx - positionX() * zoom, cy - positionY() * zoom};
}

bool Camera::screenToWorld(float sx, float sy, float& wx, float& wy) const {
    Matrix2D inverse;
    // On failure wx and wy keep their old values.
    if (!worldToScreen().invert(inverse)) {
        return false;
    }
    inverse.apply(sx, sy, wx, wy);
    return true;
}

void Camera::onAddedToEngine(Engine2D& engine) {
    _engine = &engine;
    engine.registerCamera(this);
}

void Camera::onRemovedFromEngine(Engine2D& engine) {
    engine.unregisterCamera(this);
    _engine = nullptr;
}

void Camera::onRemoved() {
    if (_engine != nullptr) {
        _engine->unregisterCamera(this);
        // Cleared so that the destructor does not unregister a second time.
        _engine = nullptr;
    }
}

}  // namespace platform
