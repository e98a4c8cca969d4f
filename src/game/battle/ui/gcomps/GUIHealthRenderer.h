#pragma once
// The survivor's hearts at the top of the heads-up display: one row of healthMax hearts centred on the
// screen's x 240 at y sT + 14, a 4-unit gap after each heart, the first healthCurrent of them full, the
// rest empty. The row is drawn straight from the heads-up model every frame, so a change of health makes
// and drops no nodes. Nothing is drawn before initialise() gives it a model, nor for a healthMax of 0.
// The hearts take no taps (the component has no bounds).
#include "platform/scene/NodeComponent.h"

class UiModel;

namespace platform {
class Texture;
}

class GUIHealthRenderer : public platform::NodeComponent {
public:
    static constexpr float GAP = 4;
    static constexpr float Y_BELOW_TOP = 14;

    void initialise(const platform::Texture* empty, const platform::Texture* full, const UiModel* model);

    void render(platform::GpuContext& gpu) override;

private:
    const platform::Texture* _empty = nullptr;
    const platform::Texture* _full = nullptr;
    const UiModel* _model = nullptr;
};
