#include "platform/scene/GpuContext.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <future>

#include "platform/runtime/WorkerPool.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Image.h"

namespace platform {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color), "DrawVertex colour offset");
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord), "DrawVertex uv offset");

namespace {
std::uint8_t channel(float v) {
    const float c = std::clamp(v, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}
}  // namespace

GpuContext::GpuContext(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info{};
    if (_renderer != nullptr && SDL_GetRendererInfo(_renderer, &info) == 0) {
        _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

GpuContext::~GpuContext() {
    releaseTextures();
    if (_canvasTexture != nullptr) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(_canvasTexture));
    }
}

void GpuContext::resize(const Rect& viewRect) {
    _viewRect = viewRect;
    _onResize.dispatch(_viewRect);
}

void GpuContext::beginFrame() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _quads.clear();
    _camera = nullptr;
    _currentNode = nullptr;
}

void GpuContext::beginCamera(Camera* camera) {
    _camera = camera;
    _cameraMatrix = camera != nullptr ? camera->worldToScreen() : Matrix2D{};
}

void GpuContext::drawImage(const Texture& texture, float x, float y, float scaleX, float scaleY) {
    drawTexture(texture, Matrix2D{scaleX, 0, 0, scaleY, x, y}, 1.0f, Colour{});
}

void GpuContext::drawTexture(const Texture& texture, const Matrix2D& world, float alpha,
                             const Colour& colour) {
    const Rect quad = Image::quadRect(texture);
    const Rect& region = texture.region();
    const Rect local{quad.x + texture.trimX(), quad.y + texture.trimY(), region.width / texture.scale(),
                     region.height / texture.scale()};
    drawRegion(texture, local, world, alpha, colour);
}

void GpuContext::drawRegion(const Texture& texture, const Rect& local, const Matrix2D& world, float alpha,
                            const Colour& colour) {
    if (!(alpha > 0) || local.width == 0 || local.height == 0) {
        return;
    }
    TextureData* data = texture.data().get();
    const Matrix2D m = _cameraMatrix * world;
    const Rect& region = texture.region();
    const float tw = static_cast<float>(data->width());
    const float th = static_cast<float>(data->height());
    const float u0 = region.x / tw;
    const float v0 = region.y / th;
    const float u1 = (region.x + region.width) / tw;
    const float v1 = (region.y + region.height) / th;
    const float lx[4] = {local.x, local.x + local.width, local.x + local.width, local.x};
    const float ly[4] = {local.y, local.y, local.y + local.height, local.y + local.height};
    QuadCorners corners{};
    for (int k = 0; k < 4; ++k) {
        m.apply(lx[k], ly[k], corners.x[k], corners.y[k]);
    }
    corners.u[0] = corners.u[3] = u0;
    corners.u[1] = corners.u[2] = u1;
    corners.v[0] = corners.v[1] = v0;
    corners.v[2] = corners.v[3] = v1;
    const std::uint8_t a = channel(alpha);
    pushQuad(texture, corners, channel(colour.r), channel(colour.g), channel(colour.b), a, false);
    // A multiplier above 1 brightens: the surplus over 1 is added on top by a second, additive quad
    // (up to twice the image's own colour).
    if (colour.r > 1 || colour.g > 1 || colour.b > 1) {
        pushQuad(texture, corners, channel(colour.r - 1), channel(colour.g - 1), channel(colour.b - 1), a,
                 true);
    }
}

void GpuContext::pushQuad(const Texture& texture, const QuadCorners& corners, std::uint8_t r, std::uint8_t g,
                          std::uint8_t b, std::uint8_t a, bool additive) {
    TextureData* data = texture.data().get();
    if (_batches.empty() || _batches.back().data != data || _batches.back().additive != additive) {
        _batches.push_back(Batch{data, additive, _vertices.size(), 0, _indices.size(), 0});
    }
    Batch& batch = _batches.back();
    const int base = static_cast<int>(batch.vertexCount);
    const std::size_t first = _vertices.size();
    for (int k = 0; k < 4; ++k) {
        _vertices.push_back(DrawVertex{corners.x[k], corners.y[k], r, g, b, a, corners.u[k], corners.v[k]});
    }
    const int quadIndices[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    _indices.insert(_indices.end(), quadIndices, quadIndices + 6);
    batch.vertexCount += 4;
    batch.indexCount += 6;
    _quads.push_back(DrawnQuad{&texture, _currentNode, _camera, first, additive});
}

void GpuContext::upload(TextureData& data) {
    if (_renderer == nullptr || data._uploader == this) {
        return;
    }
    if (data._uploader != nullptr) {
        data._uploader->forget(&data);
    }
    if (_software) {
        // The software renderer draws straight from the pixels.
        data.holdPixels();
        data._uploader = this;
        _uploaded.insert(&data);
        return;
    }
    const std::vector<std::uint8_t> decoded =
        data.hasPixels() ? std::vector<std::uint8_t>() : data.decodePixels();
    const std::uint8_t* pixels = data.hasPixels() ? data.pixels().data() : decoded.data();
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             data.width(), data.height());
    if (texture == nullptr) {
        SDL_Log("Texture of %d by %d pixels could not be made: %s", data.width(), data.height(),
                SDL_GetError());
        return;
    }
    SDL_UpdateTexture(texture, nullptr, pixels, data.width() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    data._uploader = this;
    data._gpuTexture = texture;
    _uploaded.insert(&data);
    // The GPU holds the picture now; compressed data gives it again when it is needed anew.
    data.releasePixels();
}

void* GpuContext::gpuTextureOf(TextureData& data) {
    if (_renderer == nullptr) {
        return nullptr;
    }
    upload(data);
    return data._uploader == this ? data._gpuTexture : nullptr;
}

void GpuContext::drop(TextureData& data) {
    if (data._gpuTexture != nullptr) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(data._gpuTexture));
    }
    data._gpuTexture = nullptr;
    data._uploader = nullptr;
    if (_software) {
        data.releasePixels();
    }
}

void GpuContext::forget(TextureData* data) {
    if (data->_uploader != this) {
        return;
    }
    drop(*data);
    _uploaded.erase(data);
}

void GpuContext::releaseTextures() {
    for (TextureData* data : _uploaded) {
        drop(*data);
    }
    _uploaded.clear();
}

void GpuContext::uploadFirstDrawn() {
    _firstDrawn.clear();
    for (const Batch& batch : _batches) {
        TextureData* data = batch.data;
        if (data->_uploader != this &&
            std::find(_firstDrawn.begin(), _firstDrawn.end(), data) == _firstDrawn.end()) {
            _firstDrawn.push_back(data);
        }
    }
    // Compressed images without their pixels are decoded side by side; the uploads stay on this thread.
    std::vector<std::pair<TextureData*, std::future<std::vector<std::uint8_t>>>> decoding;
    for (TextureData* data : _firstDrawn) {
        if (!data->hasPixels() && data->isCompressed() && _firstDrawn.size() > 1) {
            decoding.emplace_back(data,
                                  WorkerPool::shared().submit([data]() { return data->decodePixels(); }));
        }
    }
    for (auto& [data, pixels] : decoding) {
        data->holdPixels(pixels.get());
    }
    for (TextureData* data : _firstDrawn) {
        upload(*data);
    }
}

void GpuContext::submitSoftware() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (w <= 0 || h <= 0) {
        return;
    }
    _canvas.begin(w, h, _clear[0], _clear[1], _clear[2]);
    _canvasQuads.clear();
    for (const DrawnQuad& quad : _quads) {
        _canvasQuads.push_back(
            SoftwareCanvas::Quad{&_vertices[quad.firstVertex], quad.texture->data().get(), quad.additive});
    }
    _canvas.draw(_canvasQuads);
    if (_canvasTexture == nullptr || _canvasTextureWidth != w || _canvasTextureHeight != h) {
        if (_canvasTexture != nullptr) {
            SDL_DestroyTexture(static_cast<SDL_Texture*>(_canvasTexture));
        }
        _canvasTexture =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (_canvasTexture == nullptr) {
            SDL_Log("The picture of %d by %d pixels has no texture: %s", w, h, SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(_canvasTexture), SDL_BLENDMODE_NONE);
        _canvasTextureWidth = w;
        _canvasTextureHeight = h;
    }
    SDL_UpdateTexture(static_cast<SDL_Texture*>(_canvasTexture), nullptr, _canvas.pixels(), w * 4);
    SDL_RenderCopy(_renderer, static_cast<SDL_Texture*>(_canvasTexture), nullptr, nullptr);
}

void GpuContext::submit() {
    if (_renderer == nullptr) {
        return;
    }
    uploadFirstDrawn();
    if (_software) {
        submitSoftware();
        return;
    }
    SDL_SetRenderDrawColor(_renderer, _clear[0], _clear[1], _clear[2], 255);
    SDL_RenderClear(_renderer);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(_vertices.data());
    for (const Batch& batch : _batches) {
        auto* texture = static_cast<SDL_Texture*>(gpuTextureOf(*batch.data));
        if (texture == nullptr) {
            continue;
        }
        SDL_SetTextureBlendMode(texture, batch.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(_renderer, texture, vertices + batch.firstVertex,
                           static_cast<int>(batch.vertexCount), _indices.data() + batch.firstIndex,
                           static_cast<int>(batch.indexCount));
    }
}

}  // namespace platform
