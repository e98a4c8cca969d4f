/*
 * Draws the bar from a borrowed health record that is read afresh at each draw, so a change in
 * health needs no call here; until initialise() has supplied a record, render() returns early.
 */
#include "game/battle/actors/gcomponents/GHealthRenderer.h"

#include <algorithm>

#include "game/battle/actors/components/HealthCom.h"
#include "platform/scene/GpuContext.h"
#include "platform/scene/SceneNode.h"
#include "platform/texture/Texture.h"

void GHealthRenderer::initialise(const HealthCom* health, const platform::Texture* bar,
                                 platform::Texture* fill) {
    _health = health;
    _bar = bar;
    _fill = fill;
    if (fill)
        fill->pivotX = -fill->width() / 2;
}

void GHealthRenderer::render(platform::GpuContext& gpu) {
    // Equality also catches a cleared record of 0 and 0, which would otherwise reach the division
    // below as 0 / 0.
    if (!_health || _health->current == _health->max || !node())
        return;
    const platform::SceneNode& at = *node();
    const float x = at.worldX();
    const float y = at.worldY();
    const float sx = at.worldScaleX();
    const float sy = at.worldScaleY();
    // Level, at the node's world alpha and colour, so that the bar fades and dims with its world.
    auto draw = [&gpu](const platform::Texture& image, float left, float top, float scaleX, float scaleY) {
        gpu.drawTexture(image, platform::Matrix2D{scaleX, 0, 0, scaleY, left, top}, gpu.nodeAlpha(),
                        gpu.nodeColour());
    };
    if (_bar)
        draw(*_bar, x, y, sx, sy);
    if (_fill) {
        const double share = std::clamp(static_cast<double>(_health->current) / _health->max, 0.0, 1.0);
        // With 30 of 120 health, a fill 40 wide and sx 1, the left edge is x - 20 and 10 units are
        // drawn.
        draw(*_fill, x - _fill->width() * sx / 2, y, static_cast<float>(share) * sx, sy);
    }
}
