/*
 * Keeps the list of borrowed overlay pointers free of nulls and duplicates, and raises the resize
 * event only when the width or height differs.
 */
#include "platform/runtime/Stage.h"

namespace platform {

void Stage::addOverlay(TextOverlay* overlay) {
    if (overlay != nullptr && !hasOverlay(overlay)) {
        _overlays.push_back(overlay);
    }
}

void Stage::removeOverlay(TextOverlay* overlay) {
    if (overlay != nullptr && hasOverlay(overlay)) {
        // Only a listed overlay is touched here; a pointer that is not on the stage is never
        // dereferenced.
        overlay->releaseTexture();
    }
    _overlays.erase(std::remove(_overlays.begin(), _overlays.end(), overlay), _overlays.end());
}

bool Stage::hasOverlay(const TextOverlay* overlay) const {
    return std::find(_overlays.begin(), _overlays.end(), overlay) != _overlays.end();
}

void Stage::setSize(int width, int height) {
    if (width == _width && height == _height) {
        return;
    }
    _width = width;
    _height = height;
    _onResize.dispatch();
}

}  // namespace platform
