#pragma once
// The survivor's range ring, driven by three values on the root of the survivor's view:
//   radius     the equipped weapon's range (written by the equip system),
//   isInRange  a target is within range (targeting),
//   reloading  a reload runs (reload system).
// After any real change of one of them the ring (the view's child 0, taken when the component is
// attached, so the ring must be in place before) is set again:
//   reloading:      scale 2, image "PlayerRadiusReload" of "AtlasPlayer", untinted (0xFFFFFF);
//   not reloading:  scale radius / 128 (2.734375 at the range 350), image "PlayerRadius", tinted red
//                   (0xFF0000, the image's red channel alone) while isInRange, else untinted.
#include "framework/utility/BindableBoolean.h"
#include "framework/utility/BindableNumber.h"
#include "platform/scene/NodeComponent.h"

namespace platform {
class SceneNode;
class Sprite;
}  // namespace platform

class GPlayerModel : public platform::NodeComponent {
public:
    static constexpr double RING_RADIUS = 128;  // the ring image's radius at scale 1
    static constexpr double RELOAD_SCALE = 2;
    static constexpr unsigned IN_RANGE_COLOUR = 0xFF0000;
    static constexpr unsigned PLAIN_COLOUR = 0xFFFFFF;

    BindableNumber radius{0};
    BindableBoolean isInRange{false};
    BindableBoolean reloading{false};

    // Takes child 0 of the view and its sprite and listens to the three values.
    void init() override;

private:
    void onRadiusChanged(BindableNumber*) { applyRing(); }
    void onFlagChanged(BindableBoolean*) { applyRing(); }
    void applyRing();

    platform::SceneNode* _rad = nullptr;
    platform::Sprite* _radS = nullptr;
};
