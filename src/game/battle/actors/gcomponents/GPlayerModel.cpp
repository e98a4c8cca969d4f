/*
 * Recomputes the whole ring from all three values whenever one of them changes, so the order in
 * which the other systems write them does not matter.
 */
#include "game/battle/actors/gcomponents/GPlayerModel.h"

#include "AssetsTextureAtlasATF.h"
#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Sprite.h"

void GPlayerModel::init() {
    _rad = node()->childAt(0);
    _radS = _rad ? _rad->getComponent<platform::Sprite>() : nullptr;
    // Listening begins once the ring and sprite are fetched. The current values are not applied
    // here, so the ring keeps its look until the first change.
    radius.onChanged().add(this, &GPlayerModel::onRadiusChanged);
    isInRange.onChanged().add(this, &GPlayerModel::onFlagChanged);
    reloading.onChanged().add(this, &GPlayerModel::onFlagChanged);
    NodeComponent::init();
}

void GPlayerModel::applyRing() {
    if (!_rad || !_radS)
        return;
    const platform::TextureAtlas* atlas = G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASPLAYER);
    // Reloading wins over the other two values; a radius changed meanwhile shows when the flag
    // clears and this runs again.
    if (reloading.value()) {
        _rad->setScale(static_cast<float>(RELOAD_SCALE));
        _radS->setImage(atlas, "PlayerRadiusReload");
        _rad->setColour(PLAIN_COLOUR);
        return;
    }
    _rad->setScale(static_cast<float>(radius.value() / RING_RADIUS));
    _rad->setColour(isInRange.value() ? IN_RANGE_COLOUR : PLAIN_COLOUR);
    _radS->setImage(atlas, "PlayerRadius");
}
