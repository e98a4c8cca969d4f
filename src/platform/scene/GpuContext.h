#pragma once
// The engine's drawing context: the stage view rectangle, the raw pointer signal, the frame time, and
// the draw list of textured, colour-multiplied quads that is sent to the GPU with SDL_RenderGeometry.
//
// Custom drawables call drawImage() from their render hook: it draws a texture the way an image
// component would (centred on the point, shifted by minus the pivot times the scale), in world units
// of the camera being drawn, with default colour and alpha.
//
// Colour multipliers above 1 brighten: the surplus is drawn as a second, additive quad, so a channel
// can reach up to twice the image's own value.
//
// Quads are batched by texture in draw order; the lists are reused from frame to frame, so a warm
// frame allocates nothing.
//
// SDL's software renderer samples outside the texture when a triangle is much larger than the screen
// (the survivor's range ring is): on a software renderer a quad wider or taller than
// MAX_SOFTWARE_QUAD_PIXELS is sent as a grid of smaller quads covering the same picture.
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/runtime/EventSignal.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/PointerEvent.h"
#include "platform/texture/Texture.h"

struct SDL_Renderer;

namespace platform {

class Camera;
class SceneNode;

struct DrawVertex {
    float x;
    float y;
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t a;
    float u;
    float v;
};

class GpuContext {
public:
    static constexpr float MAX_SOFTWARE_QUAD_PIXELS = 512;

    // Without a renderer the draw list is built but never sent (tests and benchmarks).
    explicit GpuContext(SDL_Renderer* renderer = nullptr);
    ~GpuContext();
    GpuContext(const GpuContext&) = delete;
    GpuContext& operator=(const GpuContext&) = delete;

    // --- view and input ---
    const Rect& stageViewRect() const { return _viewRect; }
    // Sets the view rectangle (stage pixels) and raises onResize.
    void resize(const Rect& viewRect);
    EventSignal<const Rect&>& onResize() { return _onResize; }
    // Raw pointer events: every down, move and up, before any tap is routed.
    EventSignal<const PointerEvent&>& onPointer() { return _onPointer; }

    // Frame time of the current frame in whole milliseconds.
    int frameTime() const { return _frameTime; }
    void setFrameTime(int milliseconds) { _frameTime = milliseconds; }

    // --- drawing (from render hooks) ---
    Camera* camera() const { return _camera; }
    // The node being drawn: its world transform, world alpha and world colour multiplier.
    const SceneNode* currentNode() const { return _currentNode; }
    const Matrix2D& nodeTransform() const { return _nodeMatrix; }
    float nodeAlpha() const { return _nodeAlpha; }
    const Colour& nodeColour() const { return _nodeColour; }
    void drawImage(const Texture& texture, float x, float y, float scaleX = 1, float scaleY = 1);
    // Draws the texture's quad (Image::quadRect) through a world transform.
    void drawTexture(const Texture& texture, const Matrix2D& world, float alpha, const Colour& colour);
    // Draws the texture's region over a local rectangle through a world transform.
    void drawRegion(const Texture& texture, const Rect& local, const Matrix2D& world, float alpha,
                    const Colour& colour);

    // --- frame (used by the engine) ---
    void beginFrame();
    void beginCamera(Camera* camera);
    void endCamera() { _camera = nullptr; }
    void setCurrentNode(const SceneNode* node, const Matrix2D& world, float alpha, const Colour& colour) {
        _currentNode = node;
        _nodeMatrix = world;
        _nodeAlpha = alpha;
        _nodeColour = colour;
    }
    // Clears the target and sends the draw list to the renderer (nothing without a renderer).
    void submit();
    SDL_Renderer* renderer() const { return _renderer; }
    void setClearColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        _clear[0] = r;
        _clear[1] = g;
        _clear[2] = b;
    }

    // --- what the last frame drew, in order (for tests and tools) ---
    struct DrawnQuad {
        const Texture* texture;
        const SceneNode* node;
        const Camera* camera;
        std::size_t firstVertex;  // four vertices in screen pixels: top-left, top-right, bottom-right,
                                  // bottom-left of the quad
        bool additive = false;    // the brightening part of a colour multiplier above 1
    };
    const std::vector<DrawnQuad>& drawnQuads() const { return _quads; }
    const std::vector<DrawVertex>& vertices() const { return _vertices; }

    // Drops every GPU copy this context made (the pixels stay; they are uploaded again when needed).
    void releaseTextures();

private:
    friend class TextureData;
    void forget(TextureData* data);
    void* gpuTextureOf(TextureData& data);
    struct QuadCorners {
        float x[4];
        float y[4];
        float u[4];
        float v[4];
    };
    void pushQuad(const Texture& texture, const QuadCorners& corners, std::uint8_t r, std::uint8_t g,
                  std::uint8_t b, std::uint8_t a, bool additive);

    struct Batch {
        TextureData* data;
        bool additive;
        std::size_t firstVertex;
        std::size_t vertexCount;
        std::size_t firstIndex;
        std::size_t indexCount;
    };

    SDL_Renderer* _renderer;
    Rect _viewRect;
    EventSignal<const Rect&> _onResize;
    EventSignal<const PointerEvent&> _onPointer;
    int _frameTime = 0;
    Camera* _camera = nullptr;
    Matrix2D _cameraMatrix;
    const SceneNode* _currentNode = nullptr;
    Matrix2D _nodeMatrix;
    float _nodeAlpha = 1;
    Colour _nodeColour;
    std::vector<DrawVertex> _vertices;
    std::vector<int> _indices;
    std::vector<Batch> _batches;
    // The software renderer's copy of a batch with its big quads split (reused from frame to frame).
    std::vector<DrawVertex> _splitVertices;
    std::vector<int> _splitIndices;
    bool splitBatch(const Batch& batch);
    std::vector<DrawnQuad> _quads;
    std::unordered_set<TextureData*> _uploaded;
    std::uint8_t _clear[3] = {0, 0, 0};
};

}  // namespace platform
