/*
 * Renders a string to a texture and copies that texture to the screen on later draws, rebuilding
 * it only when the text, colour or renderer differs from the cached one. The constructor and
 * setText() both measure the string, and draw() stretches the texture to that measured size times
 * the scale.
 */
#include "platform/runtime/TextOverlay.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <iostream>

namespace platform {

struct TextOverlay::Impl {
    TTF_Font* font = nullptr;
    SDL_Texture* texture = nullptr;
    // The renderer the texture was made with; an SDL texture can be drawn only by that one.
    SDL_Renderer* textureOwner = nullptr;
    std::string textureText;
    unsigned textureColour = 0;
    bool ttfStarted = false;

    // The font has to be closed before TTF_Quit(), which is called only to balance a TTF_Init()
    // that succeeded.
    ~Impl() {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
        if (ttfStarted) {
            TTF_Quit();
        }
    }
};

TextOverlay::TextOverlay(std::string text, int pointSize, std::string fontPath)
    : _impl(std::make_unique<Impl>()), _text(std::move(text)) {
    if (TTF_Init() != 0) {
        std::cerr << "Text overlay: the font library could not start: " << TTF_GetError() << "\n";
        return;
    }
    _impl->ttfStarted = true;
    _impl->font = TTF_OpenFont(fontPath.c_str(), pointSize);
    if (_impl->font == nullptr) {
        std::cerr << "Text overlay: font " << fontPath << " could not be opened: " << TTF_GetError() << "\n";
        return;
    }
    measure();
}

// Defined here, where Impl is complete, because unique_ptr cannot delete an incomplete type.
TextOverlay::~TextOverlay() = default;

void TextOverlay::setText(std::string text) {
    _text = std::move(text);
    measure();
}

void TextOverlay::measure() {
    _width = 0;
    _height = 0;
    if (_impl->font == nullptr || _text.empty()) {
        return;
    }
    if (TTF_SizeUTF8(_impl->font, _text.c_str(), &_width, &_height) != 0) {
        _width = 0;
        _height = 0;
    }
}

void TextOverlay::releaseTexture() {
    if (_impl->texture != nullptr) {
        SDL_DestroyTexture(_impl->texture);
        _impl->texture = nullptr;
    }
    // The cached text and colour may stay stale, since a null texture alone makes draw() rebuild.
    _impl->textureOwner = nullptr;
}

void TextOverlay::draw(void* sdlRenderer) {
    auto* renderer = static_cast<SDL_Renderer*>(sdlRenderer);
    if (renderer == nullptr || _impl->font == nullptr || _text.empty()) {
        return;
    }
    if (_impl->texture == nullptr || _impl->textureOwner != renderer || _impl->textureText != _text ||
        _impl->textureColour != colour) {
        if (_impl->texture != nullptr) {
            SDL_DestroyTexture(_impl->texture);
            _impl->texture = nullptr;
        }
        // A colour of 0xFF8000 splits into red 255, green 128 and blue 0, fully opaque.
        const SDL_Color c{static_cast<Uint8>((colour >> 16) & 0xFF), static_cast<Uint8>((colour >> 8) & 0xFF),
                          static_cast<Uint8>(colour & 0xFF), 255};
        SDL_Surface* surface = TTF_RenderUTF8_Blended(_impl->font, _text.c_str(), c);
        if (surface == nullptr) {
            return;
        }
        _impl->texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        // The texture stays null on failure, so the next draw() tries again.
        if (_impl->texture == nullptr) {
            return;
        }
        SDL_SetTextureScaleMode(_impl->texture, SDL_ScaleModeLinear);
        _impl->textureOwner = renderer;
        _impl->textureText = _text;
        _impl->textureColour = colour;
    }
    // A text 80 pixels wide at scaleX 1.5 covers 120 pixels.
    const SDL_FRect target{x, y, static_cast<float>(_width) * scaleX, static_cast<float>(_height) * scaleY};
    SDL_RenderCopyF(renderer, _impl->texture, nullptr, &target);
}

}  // namespace platform
