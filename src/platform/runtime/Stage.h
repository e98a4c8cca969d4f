#pragma once
// The window stage: its size in pixels with the resize event, the frame rate, the pointer position and
// the text overlays laid over the engine's picture.
#include <algorithm>
#include <vector>

#include "platform/runtime/EventSignal.h"
#include "platform/runtime/TextOverlay.h"

namespace platform {

class Stage {
public:
    int stageWidth() const { return _width; }
    int stageHeight() const { return _height; }
    // Current pointer position in stage pixels.
    float mouseX() const { return _mouseX; }
    float mouseY() const { return _mouseY; }
    int frameRate() const { return _frameRate; }
    void setFrameRate(int fps) { _frameRate = fps > 0 ? fps : 60; }

    // Raised after the size changed.
    EventSignal<>& onResize() { return _onResize; }

    // Overlays are drawn in the order added; the stage does not own them.
    void addOverlay(TextOverlay* overlay);
    void removeOverlay(TextOverlay* overlay);
    bool hasOverlay(const TextOverlay* overlay) const;
    const std::vector<TextOverlay*>& overlays() const { return _overlays; }

    // Used by the runtime.
    void setSize(int width, int height);
    void setPointer(float x, float y) {
        _mouseX = x;
        _mouseY = y;
    }

private:
    int _width = 0;
    int _height = 0;
    float _mouseX = 0;
    float _mouseY = 0;
    int _frameRate = 60;
    EventSignal<> _onResize;
    std::vector<TextOverlay*> _overlays;
};

}  // namespace platform
