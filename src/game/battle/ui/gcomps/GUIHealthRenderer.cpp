/*
 * Draws the row of hearts anew on each render call from the model's two health values, keeping no
 * state beyond the pointers that initialise() stores.
 */
#include "game/battle/ui/gcomps/GUIHealthRenderer.h"

#include "G.h"
#include "game/battle/ui/UiModel.h"
#include "platform/scene/GpuContext.h"
#include "platform/scene/LetterboxViewport.h"
#include "platform/scene/SceneNode.h"
#include "platform/texture/Texture.h"

void GUIHealthRenderer::initialise(const platform::Texture* empty, const platform::Texture* full,
                                   const UiModel* model) {
    _empty = empty;
    _full = full;
    _model = model;
}

void GUIHealthRenderer::render(platform::GpuContext& gpu) {
    if (!_model || !_empty || !_full || !node())
        return;
    const int count = _model->healthMax.value();
    const int current = _model->healthCurrent.value();
    const float w = _full->width();
    const float rowWidth = (w + GAP) * static_cast<float>(count);
    const float top = G::screen() ? G::screen()->screenTop() : 0;
    const float y = top + Y_BELOW_TOP;
    const float scaleX = node()->worldScaleX();
    const float scaleY = node()->worldScaleY();
    for (int i = 0; i < count; ++i) {
        const float fi = static_cast<float>(i);
        // With three hearts 20 units wide, rowWidth is 72 and they are drawn at x 214, 238 and
        // 262; rowWidth includes the gap after the last heart.
        const float x = fi * w + fi * GAP + 240 - rowWidth / 2 + _empty->width() / 2;
        // Health above healthMax just fills the whole row.
        gpu.drawImage(current > i ? *_full : *_empty, x, y, scaleX, scaleY);
    }
}
