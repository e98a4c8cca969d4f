#pragma once
// A plain text label drawn over the engine's picture, in stage pixels (not a scene node): the loading
// message. Set in DejaVu Sans (the stand-in for the system font) with SDL2_ttf. Add it to the stage to
// show it.
#include <memory>
#include <string>

namespace platform {

class TextOverlay {
public:
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // A font that cannot be opened gets one log line; the label then measures 0 and draws nothing.
    explicit TextOverlay(std::string text, int pointSize = 12, std::string fontPath = DEFAULT_FONT);
    ~TextOverlay();
    TextOverlay(const TextOverlay&) = delete;
    TextOverlay& operator=(const TextOverlay&) = delete;

    const std::string& text() const { return _text; }
    void setText(std::string text);
    // 0xRRGGBB (white by default).
    unsigned colour = 0xFFFFFF;
    // Position of the top-left corner in stage pixels, and the scale on both axes.
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;

    // Unscaled size of the text in pixels.
    int textWidth() const { return _width; }
    int textHeight() const { return _height; }

    // Draws through an SDL renderer (a `SDL_Renderer*`, kept opaque here).
    void draw(void* sdlRenderer);
    // Drops the drawn copy of the text (the stage does this when the overlay is removed).
    void releaseTexture();

private:
    void measure();
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _text;
    int _width = 0;
    int _height = 0;
};

}  // namespace platform
