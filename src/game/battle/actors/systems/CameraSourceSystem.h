#pragma once
// The game camera follows the survivor (the one actor with CameraSourceCom, BodyCom, PlayerCom and
// WeaponCom) and zooms out for far targets.
//   - listed with focusOnAdded set: the flag is cleared and the camera jumps onto the body;
//   - every update, with the view's half extents in world units taken once from the view rectangle and
//     the zoom before this frame's change:
//       chase:  the camera closes gap * time * chaseMultiplier of its gap to the body on each axis,
//               truncated to whole units, so it holds still once a step would be under one unit;
//       bounds: the view is kept inside the component's rectangle (in whole units), the camera's
//               position truncated to whole units when it is put back;
//       zoom:   towards the screen zoom while the target is nearer than range / sqrt(2) (or there is
//               none), else towards 0.75 of it, closing (target - zoom) * time per update.
#include "framework/entities/System.h"

class NodeList;

namespace platform {
class Camera;
}

class CameraSourceSystem : public System {
public:
    static constexpr double FAR_ZOOM = 0.75;

    explicit CameraSourceSystem(platform::Camera& camera);

    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    struct CNode;

    void onSourceAdded(CNode* node);

    platform::Camera& _camera;
    NodeList* _nodes = nullptr;
};
