#include "platform/scene/GpuContext.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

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

GpuContext::GpuContext(SDL_Renderer* renderer) : _renderer(renderer) {}

GpuContext::~GpuContext() {
    releaseTextures();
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
    const std::uint8_t r = channel(colour.r);
    const std::uint8_t g = channel(colour.g);
    const std::uint8_t b = channel(colour.b);
    const std::uint8_t a = channel(alpha);

    if (_batches.empty() || _batches.back().data != data) {
        _batches.push_back(Batch{data, _vertices.size(), 0, _indices.size(), 0});
    }
    Batch& batch = _batches.back();
    const int base = static_cast<int>(batch.vertexCount);
    const std::size_t first = _vertices.size();
    const float lx[4] = {local.x, local.x + local.width, local.x + local.width, local.x};
    const float ly[4] = {local.y, local.y, local.y + local.height, local.y + local.height};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    for (int k = 0; k < 4; ++k) {
        DrawVertex vertex{};
        m.apply(lx[k], ly[k], vertex.x, vertex.y);
        vertex.r = r;
        vertex.g = g;
        vertex.b = b;
        vertex.a = a;
        vertex.u = us[k];
        vertex.v = vs[k];
        _vertices.push_back(vertex);
    }
    const int quadIndices[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    _indices.insert(_indices.end(), quadIndices, quadIndices + 6);
    batch.vertexCount += 4;
    batch.indexCount += 6;
    _quads.push_back(DrawnQuad{&texture, _currentNode, _camera, first});
}

void* GpuContext::gpuTextureOf(TextureData& data) {
    if (_renderer == nullptr) {
        return nullptr;
    }
    if (data._uploader == this) {
        return data._gpuTexture;
    }
    if (data._uploader != nullptr) {
        data._uploader->forget(&data);
    }
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             data.width(), data.height());
    if (texture == nullptr) {
        SDL_Log("Texture of %d by %d pixels could not be made: %s", data.width(), data.height(),
                SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, data.pixels().data(), data.width() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    data._uploader = this;
    data._gpuTexture = texture;
    _uploaded.insert(&data);
    return texture;
}

void GpuContext::forget(TextureData* data) {
    if (data->_uploader != this) {
        return;
    }
    if (data->_gpuTexture != nullptr) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(data->_gpuTexture));
    }
    data->_gpuTexture = nullptr;
    data->_uploader = nullptr;
    _uploaded.erase(data);
}

void GpuContext::releaseTextures() {
    for (TextureData* data : _uploaded) {
        if (data->_gpuTexture != nullptr) {
            SDL_DestroyTexture(static_cast<SDL_Texture*>(data->_gpuTexture));
        }
        data->_gpuTexture = nullptr;
        data->_uploader = nullptr;
    }
    _uploaded.clear();
}

void GpuContext::submit() {
    if (_renderer == nullptr) {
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
        SDL_RenderGeometry(_renderer, texture, vertices + batch.firstVertex,
                           static_cast<int>(batch.vertexCount), _indices.data() + batch.firstIndex,
                           static_cast<int>(batch.indexCount));
    }
}

}  // namespace platform
