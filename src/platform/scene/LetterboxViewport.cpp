/*
 * Computes the zoom and visible edges of a fixed logical field, then signals the change once all
 * of them are set.
 */
#include "platform/scene/LetterboxViewport.h"

#include <algorithm>

#include "platform/scene/GpuContext.h"

namespace platform {

LetterboxViewport::LetterboxViewport(float width, float height)
    : _width(width), _height(height), _right(width), _bottom(height) {}

LetterboxViewport::LetterboxViewport(GpuContext& context, float width, float height)
    : LetterboxViewport(width, height) {
    _context = &context;
    // The listener captures this object, so the destructor removes it; the context must therefore
    // outlive the viewport.
    _resizeListener = context.onResize().add([this](const Rect& view) { resize(view.width, view.height); });
    // The signal reports only later resizes, so a size already set has to be read here.
    const Rect& view = context.stageViewRect();
    if (view.width > 0 && view.height > 0) {
        resize(view.width, view.height);
    }
}

LetterboxViewport::~LetterboxViewport() {
    if (_context != nullptr) {
        _context->onResize().remove(_resizeListener);
    }
}

void LetterboxViewport::resize(float w, float h) {
    if (!(w > 0) || !(h > 0)) {
        return;  // an empty context shows nothing; keep the last fit
    }
    const float rx = w / _width;
    const float ry = h / _height;
    // A 480 by 320 field in 960 by 800 pixels has ratios 2 and 2.5, so zoom is 2, top -40 and
    // bottom 360.
    _zoom = std::min(rx, ry);
    if (rx < ry) {
        _left = 0;
        _right = _width;
        _top = (_height * _zoom - h) / (2 * _zoom);
        _bottom = _height + (h - _height * _zoom) / (2 * _zoom);
    } else {
        _left = (_width * _zoom - w) / (2 * _zoom);
        _right = _width + (w - _width * _zoom) / (2 * _zoom);
        _top = 0;
        _bottom = _height;
    }
    _onChanged.dispatch();
}

}  // namespace platform
