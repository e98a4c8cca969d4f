/*
 * Shows a scaled label, centred across the stage, and takes it off again at the latest on
 * destruction, so the stage must outlive a label still shown.
 */
#include "app/Loading.h"

#include <algorithm>

#include "Constants.h"
#include "platform/runtime/Stage.h"

Loading::Loading() = default;

Loading::~Loading() {
    removeFromStage();
}

void Loading::addToStage(platform::Stage& stage) {
    // The system font stands in for "Tahoma".
    _label = std::make_unique<platform::TextOverlay>(TEXT);
    _label->colour = 0xFFFFFF;
    const float w = static_cast<float>(stage.stageWidth());
    const float h = static_cast<float>(stage.stageHeight());
    // The smaller ratio keeps the label's proportions: 1200 by 640 gives min(2.5, 2) = 2.
    const float s = std::min(w / Constants::WIDTH, h / Constants::HEIGHT);
    _label->scaleX = s;
    _label->scaleY = s;
    _label->y = h / 2;
    _label->x = w / 2 - static_cast<float>(_label->textWidth()) / 2;
    stage.addOverlay(_label.get());
    _stage = &stage;
}

void Loading::removeFromStage() {
    // A second removal does nothing, because the first clears _stage.
    if (_stage && _label) {
        _stage->removeOverlay(_label.get());
    }
    _stage = nullptr;
}
