#pragma once
// The 2D engine instance: the root of the scene graph, the per-frame update signal, the GPU context and
// its cameras, and tap routing.
//
// A frame (advanceFrame) raises the update signal with the frame time in whole milliseconds and then
// draws the scene graph camera by camera, in the order the cameras' nodes joined the graph; both only
// while automatic update is on (it is switched off while the application is deactivated).
//
// Pointer events (handlePointer) go first to the context's raw pointer signal. A tap is a pointer down
// and up on the same node: it is offered to the cameras from the last added to the first; the first
// camera through which a node that takes taps lies under the pointer delivers it, unless that node or
// one of its ancestors holds its taps (SceneNode::holdTaps), which drops it.
//
// The engine's time is the frame times of its updates added up, so it stands still while the
// application is in the background.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/runtime/EventSignal.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GpuContext.h"
#include "platform/scene/PointerEvent.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/UpdateSignal.h"

struct SDL_Renderer;

namespace platform {

class Engine2D {
public:
    explicit Engine2D(SDL_Renderer* renderer = nullptr);
    ~Engine2D();
    Engine2D(const Engine2D&) = delete;
    Engine2D& operator=(const Engine2D&) = delete;

    SceneNode& root() { return *_root; }
    const SceneNodePtr& rootPtr() const { return _root; }
    UpdateSignal& onUpdate() { return _onUpdate; }
    GpuContext& context() { return _context; }
    const GpuContext& context() const { return _context; }

    // Raised once by init(), when the GPU context is ready.
    EventSignal<>& onInitialised() { return _onInitialised; }
    void init();
    bool isInitialised() const { return _initialised; }

    bool autoUpdate() const { return _autoUpdate; }
    void setAutoUpdate(bool on) { _autoUpdate = on; }

    // Frame time of the current frame in whole milliseconds.
    int frameTime() const { return _context.frameTime(); }
    // Milliseconds of updates so far: every update()'s frame time added up.
    std::int64_t time() const { return _time; }

    // One frame: update(ms) and render(), while initialised and automatic update is on.
    void advanceFrame(int milliseconds);
    void update(int milliseconds);
    // Builds the draw list for every camera and sends it to the renderer.
    void render();
    // Builds the draw list only.
    void buildDrawList();

    const std::vector<Camera*>& cameras() const { return _cameras; }

    void handlePointer(const PointerEvent& event);

    struct Hit {
        SceneNode* node = nullptr;
        Camera* camera = nullptr;
        float worldX = 0;
        float worldY = 0;
    };
    // The node that would take a tap at this stage point, through the cameras from last to first.
    std::optional<Hit> hitTest(float stageX, float stageY) const;
    // Whether the node or one of its ancestors holds its taps now (a tap on it would be dropped).
    static bool tapsHeld(const SceneNode& node);

    // Used by cameras joining and leaving the graph.
    void registerCamera(Camera* camera);
    void unregisterCamera(Camera* camera);

private:
    void drawNode(SceneNode& node, const Matrix2D& parent, float parentAlpha, const Colour& parentColour,
                  Camera& camera);
    // Returns the hit node within the subtree; sets anyInside when any drawn area contains the point.
    SceneNode* hitNode(SceneNode& node, const Matrix2D& parent, const Camera& camera, float wx, float wy,
                       bool& anyInside) const;
    void deliverTap(const Hit& hit, float stageX, float stageY);

    GpuContext _context;
    SceneNodePtr _root;
    UpdateSignal _onUpdate;
    EventSignal<> _onInitialised;
    std::vector<Camera*> _cameras;
    bool _initialised = false;
    bool _autoUpdate = true;
    std::int64_t _time = 0;
    std::weak_ptr<SceneNode> _pressed;
    std::vector<SceneNodePtr> _tapChain;  // reused for every tap
};

}  // namespace platform
