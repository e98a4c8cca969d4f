/*
 * Collects textured quads in screen pixels and sends them to SDL in batches. Drawing calls end in
 * drawRegion, which applies the camera matrix and works out texture coordinates, and pushQuad,
 * which appends vertices and indices. A frame runs beginFrame, then beginCamera and the draws for
 * each camera, then submit. Pixels are uploaded only when submit first needs them, and each
 * texture's data records which context holds its GPU copy, so that copy has one owner at a time.
 */
#include "platform/scene/GpuContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/scene/Camera.h"
#include "platform/scene/Image.h"

namespace platform {

// submit() reinterprets the vertex array as SDL_Vertex without copying, so size and field offsets
// have to agree.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color), "DrawVertex colour offset");
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord), "DrawVertex uv offset");

namespace {
std::uint8_t channel(float v) {
    const float c = std::clamp(v, 0.0f, 1.0f);
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, which
    // truncates to 255.
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}
}  // namespace

GpuContext::GpuContext(SDL_Renderer* renderer) : _renderer(renderer) {}

GpuContext::~GpuContext() {
    // Also clears the uploader pointer in each texture's data, which would otherwise refer to a
    // destroyed context.
    releaseTextures();
}

void GpuContext::resize(const Rect& viewRect) {
    // Stored before the signal, so a listener that reads stageViewRect() already sees the new
    // size.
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
    // Without a camera the identity is used, so world units are then screen pixels.
    _cameraMatrix = camera != nullptr ? camera->worldToScreen() : Matrix2D{};
}

void GpuContext::drawImage(const Texture& texture, float x, float y, float scaleX, float scaleY) {
    drawTexture(texture, Matrix2D{scaleX, 0, 0, scaleY, x, y}, 1.0f, Colour{});
}

void GpuContext::drawTexture(const Texture& texture, const Matrix2D& world, float alpha,
                             const Colour& colour) {
    const Rect quad = Image::quadRect(texture);
    const Rect& region = texture.region();
    // The quad describes the untrimmed image; the trim offsets move to the part actually stored.
    // Dividing by the texture's scale turns region pixels into local units: 100 pixels at scale 2
    // cover 50 units.
    const Rect local{quad.x + texture.trimX(), quad.y + texture.trimY(), region.width / texture.scale(),
                     region.height / texture.scale()};
    drawRegion(texture, local, world, alpha, colour);
}

void GpuContext::drawRegion(const Texture& texture, const Rect& local, const Matrix2D& world, float alpha,
                            const Colour& colour) {
    // Written as a negated test so that a NaN alpha is rejected along with zero and negative ones.
    if (!(alpha > 0) || local.width == 0 || local.height == 0) {
        return;
    }
    TextureData* data = texture.data().get();
    const Matrix2D m = _cameraMatrix * world;
    const Rect& region = texture.region();
    const float tw = static_cast<float>(data->width());
    const float th = static_cast<float>(data->height());
    // Texture coordinates are fractions of the whole texture: a region from pixel 64 to 128 of a
    // 256-pixel width runs from 0.25 to 0.5.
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
        // A red of 1.5 is drawn at 255 by the first quad and adds 128 here. Channels at or below 1
        // go to zero or negative and clamp to 0, so they add nothing.
        pushQuad(texture, corners, channel(colour.r - 1), channel(colour.g - 1), channel(colour.b - 1), a,
                 true);
    }
}

void GpuContext::pushQuad(const Texture& texture, const QuadCorners& corners, std::uint8_t r, std::uint8_t g,
                          std::uint8_t b, std::uint8_t a, bool additive) {
    TextureData* data = texture.data().get();
    // Only the last batch may be extended. Joining an earlier one with the same texture would draw
    // this quad beneath whatever came between.
    if (_batches.empty() || _batches.back().data != data || _batches.back().additive != additive) {
        _batches.push_back(Batch{data, additive, _vertices.size(), 0, _indices.size(), 0});
    }
    Batch& batch = _batches.back();
    // Indices count from the batch's own first vertex, because submit() passes a pointer to that
    // vertex. The second quad of a batch gets 4, 5, 6 and 4, 6, 7.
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

void* GpuContext::gpuTextureOf(TextureData& data) {
    if (_renderer == nullptr) {
        return nullptr;
    }
    if (data._uploader == this) {
        return data._gpuTexture;
    }
    // The data has room for one GPU copy, so the previous context must destroy its own before this
    // one takes over.
    if (data._uploader != nullptr) {
        data._uploader->forget(&data);
    }
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             data.width(), data.height());
    // The uploader is left unset on failure, so the next submit that needs this texture tries
    // again.
    if (texture == nullptr) {
        SDL_Log("Texture of %d by %d pixels could not be made: %s", data.width(), data.height(),
                SDL_GetError());
        return nullptr;
    }
    // The last argument is the row length in bytes: four per RGBA pixel, with no padding between
    // rows.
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
    // Does not go through forget(), which erases from the set and would invalidate this loop's
    // iterator.
    for (TextureData* data : _uploaded) {
        if (data->_gpuTexture != nullptr) {
            SDL_DestroyTexture(static_cast<SDL_Texture*>(data->_gpuTexture));
        }
        data->_gpuTexture = nullptr;
        data->_uploader = nullptr;
    }
    _uploaded.clear();
}

bool GpuContext::splitBatch(const Batch& batch) {
    // Every quad of a batch is four vertices (top-left, top-right, bottom-right, bottom-left) of a
    // parallelogram; a big one becomes an n by n grid of the same parallelogram.
    _splitVertices.clear();
    _splitIndices.clear();
    bool split = false;
    for (std::size_t q = 0; q < batch.vertexCount; q += 4) {
        const DrawVertex* v = &_vertices[batch.firstVertex + q];
        float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
        for (int k = 1; k < 4; ++k) {
            minX = std::min(minX, v[k].x);
            maxX = std::max(maxX, v[k].x);
            minY = std::min(minY, v[k].y);
            maxY = std::max(maxY, v[k].y);
        }
        const float extent = std::max(maxX - minX, maxY - minY);
        // An extent of 1200 pixels gives ceil(2.34) = 3, so 9 cells sharing 16 vertices; exactly
        // 512 stays whole. Small quads are copied too, since a split batch is sent entirely from
        // these buffers.
        const int n = extent > MAX_SOFTWARE_QUAD_PIXELS
                          ? static_cast<int>(std::ceil(extent / MAX_SOFTWARE_QUAD_PIXELS))
                          : 1;
        split = split || n > 1;
        const int base = static_cast<int>(_splitVertices.size());
        for (int j = 0; j <= n; ++j) {
            for (int i = 0; i <= n; ++i) {
                const float a = static_cast<float>(i) / static_cast<float>(n);
                const float b = static_cast<float>(j) / static_cast<float>(n);
                // Copies the colour, which is the same at all four corners. Position and texture
                // coordinates are then interpolated along the top and left edges.
                DrawVertex p = v[0];
                p.x = v[0].x + a * (v[1].x - v[0].x) + b * (v[3].x - v[0].x);
                p.y = v[0].y + a * (v[1].y - v[0].y) + b * (v[3].y - v[0].y);
                p.u = v[0].u + a * (v[1].u - v[0].u) + b * (v[3].u - v[0].u);
                p.v = v[0].v + a * (v[1].v - v[0].v) + b * (v[3].v - v[0].v);
                _splitVertices.push_back(p);
            }
        }
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                // Each grid row holds n + 1 vertices. With n = 3 and base 0, the first cell of the
                // second row is 4, 5, 9 and 4, 9, 8.
                const int tl = base + j * (n + 1) + i;
                const int cell[6] = {tl, tl + 1, tl + n + 2, tl, tl + n + 2, tl + n + 1};
                _splitIndices.insert(_splitIndices.end(), cell, cell + 6);
            }
        }
    }
    return split;
}

void GpuContext::submit() {
    if (_renderer == nullptr) {
        return;
    }
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawColor(_renderer, _clear[0], _clear[1], _clear[2], 255);
    SDL_RenderClear(_renderer);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(_vertices.data());
    for (const Batch& batch : _batches) {
        auto* texture = static_cast<SDL_Texture*>(gpuTextureOf(*batch.data));
        // A failed upload loses only this batch; the rest of the frame is still drawn.
        if (texture == nullptr) {
            continue;
        }
        // Set before each draw, because normal and additive batches can share one texture and the
        // mode belongs to the texture.
        SDL_SetTextureBlendMode(texture, batch.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        if (software && splitBatch(batch)) {
            SDL_RenderGeometry(_renderer, texture, reinterpret_cast<const SDL_Vertex*>(_splitVertices.data()),
                               static_cast<int>(_splitVertices.size()), _splitIndices.data(),
                               static_cast<int>(_splitIndices.size()));
            continue;
        }
        SDL_RenderGeometry(_renderer, texture, vertices + batch.firstVertex,
                           static_cast<int>(batch.vertexCount), _indices.data() + batch.firstIndex,
                           static_cast<int>(batch.indexCount));
    }
}

}  // namespace platform
