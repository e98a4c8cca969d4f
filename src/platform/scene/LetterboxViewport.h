#pragma once
// A logical field (480 by 320 for the game) fitted into the GPU context by its smaller ratio.
//
// On every resize of the context to w by h pixels: zoom = min(w / width, h / height). If the screen is
// relatively taller (w / width < h / height) the visible edges are left 0, right width, top
// (height * zoom - h) / (2 * zoom), bottom height + (h - height * zoom) / (2 * zoom); otherwise top 0,
// bottom height, left (width * zoom - w) / (2 * zoom), right width + (w - width * zoom) / (2 * zoom).
// The edges are logical units of the visible area, symmetric about the field. A camera given this
// viewport takes its zoom on every change.
#include "platform/runtime/EventSignal.h"

namespace platform {

class GpuContext;

class LetterboxViewport {
public:
    // Follows the context's resizes from now on, and takes its current size at once.
    LetterboxViewport(GpuContext& context, float width, float height);
    // Not tied to a context: call resize() yourself.
    LetterboxViewport(float width, float height);
    ~LetterboxViewport();
    LetterboxViewport(const LetterboxViewport&) = delete;
    LetterboxViewport& operator=(const LetterboxViewport&) = delete;

    void resize(float pixelWidth, float pixelHeight);

    float width() const { return _width; }
    float height() const { return _height; }
    float zoom() const { return _zoom; }
    float screenLeft() const { return _left; }
    float screenRight() const { return _right; }
    float screenTop() const { return _top; }
    float screenBottom() const { return _bottom; }

    // Raised after every resize.
    EventSignal<>& onChanged() { return _onChanged; }

private:
    GpuContext* _context = nullptr;
    ListenerId _resizeListener = 0;
    float _width;
    float _height;
    float _zoom = 1;
    float _left = 0;
    float _right;
    float _top = 0;
    float _bottom;
    EventSignal<> _onChanged;
};

}  // namespace platform
