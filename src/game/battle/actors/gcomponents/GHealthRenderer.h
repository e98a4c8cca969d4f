#pragma once
// An enemy's health bar, drawn straight through the GPU context (it adds no nodes of its own), on the
// health-bar node of the enemy's view. Nothing is drawn without a health component or while its current
// health equals its maximum. Otherwise, at the node's world position and world scales (sx, sy), its
// rotation ignored so the bar stays level:
//   the bar image centred there, at (sx, sy);
//   over it the fill image, its left edge at x - fill width * sx / 2, vertically centred, at
//   (clamp(current / max, 0, 1) * sx, sy): the fill starts at the bar's left edge and shows the share of
//   health left (nothing of it at 0 or below).
// The fill image's pivot is set to its left edge (on the shared image, for every bar). Both images are
// drawn with the node's world alpha and colour, as images on nodes are: the bars fade out with the world
// when the battle is paused, and nothing of them is drawn at an alpha of 0.
#include <optional>

#include "platform/scene/NodeComponent.h"

class HealthCom;

namespace platform {
class Texture;
}

class GHealthRenderer : public platform::NodeComponent {
public:
    // The enemy templates pass "HealthBar" and "HealthBarFill" of "AtlasEnemies".
    void initialise(const HealthCom* health, const platform::Texture* bar, platform::Texture* fill);

    void render(platform::GpuContext& gpu) override;
    // The bar takes no taps and counts as no drawn area.
    std::optional<platform::Rect> localBounds() const override { return std::nullopt; }

private:
    const HealthCom* _health = nullptr;
    const platform::Texture* _bar = nullptr;
    const platform::Texture* _fill = nullptr;
};
