/*
 * Lays one line of text over the stage and, when loading fails, rewrites it and puts a second line
 * below. addToStage comes first: it builds the label and keeps the stage, and without both
 * showFailure returns with nothing changed. The stage is given plain pointers to overlays owned
 * here, so the destructor takes them off before the members are destroyed.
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
    // The smaller ratio keeps the whole design area in view: at 480 by 320, a 960 by 800 stage
    // gives 2 and 2.5, so the scale is 2.
    const float s = std::min(w / Constants::WIDTH, h / Constants::HEIGHT);
    _label->scaleX = s;
    _label->scaleY = s;
    _label->y = h / 2;
    _label->x = w / 2 - static_cast<float>(_label->textWidth()) / 2;
    stage.addOverlay(_label.get());
    _stage = &stage;
}

void Loading::removeFromStage() {
    if (_stage && _label) {
        _stage->removeOverlay(_label.get());
    }
    if (_stage && _advice) {
        _stage->removeOverlay(_advice.get());
    }
    // Forgetting the stage makes a second removal harmless; the overlays themselves stay, so
    // hasFailed keeps its answer.
    _stage = nullptr;
}

std::string Loading::failureText(const std::string& file) {
    return file.empty() ? "LOADING FAILED: the game's files are missing or damaged."
                        : "LOADING FAILED: " + file + " is missing or damaged.";
}

void Loading::showFailure(const std::string& file) {
    if (!_stage || !_label) {
        return;
    }
    _label->setText(failureText(file));
    // A repeated failure reuses the second line, so it is added to the stage once; the layout
    // below is worked out afresh each time.
    if (!_advice) {
        _advice = std::make_unique<platform::TextOverlay>(REINSTALL_TEXT);
        _advice->colour = _label->colour;
        _stage->addOverlay(_advice.get());
    }
    // Both lines at the loading text's scale, smaller where the first would not fit across the stage, and
    // each centred: the first where the loading text was, the second under it.
    const float w = static_cast<float>(_stage->stageWidth());
    const float h = static_cast<float>(_stage->stageHeight());
    float s = std::min(w / Constants::WIDTH, h / Constants::HEIGHT);
    if (_label->textWidth() > 0) {
        // On a stage 960 wide, a text 600 wide gets at most 0.95 * 960 / 600 = 1.52, leaving a
        // margin of 24 on each side.
        s = std::min(s, 0.95f * w / static_cast<float>(_label->textWidth()));
    }
    float top = h / 2;
    for (platform::TextOverlay* line : {_label.get(), _advice.get()}) {
        line->scaleX = s;
        line->scaleY = s;
        line->x = (w - static_cast<float>(line->textWidth()) * s) / 2;
        line->y = top;
        top += static_cast<float>(line->textHeight()) * s * 1.25f;
    }
}
