#include "game/scenes/SaveNotice.h"

#include <string>

#include "AssetsTextureFont.h"
#include "G.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/SceneImages.h"
#include "platform/scene/Text.h"

platform::SceneNode* SaveNotice::show(platform::SceneNode& parent, float x, float y) {
    SaveGameRepository* save = G::save();
    const std::string line = save ? save->takeNotice() : std::string();
    if (line.empty())
        return nullptr;
    const platform::TextRenderer renderer =
        SceneImages::font(AssetsTextureFont::FONTUIBATTLE, platform::HAlign::Centre, platform::VAlign::Middle);
    return SceneImages::addText(parent, NODE, renderer, line, x, y, SCALE)->node();
}
