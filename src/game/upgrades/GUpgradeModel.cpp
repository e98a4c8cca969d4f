/*
 * Draws a shop cell from two separate inputs. init() gathers the child nodes, adds the overlay and
 * listens to `state`; from then on a change of state leads to invalidate(), which redraws overlay,
 * backing, price visibility and opacity. initialiseModel() fills in the icon's picture and the
 * price's digits from `data`, which no change of state touches, and must come after init() and
 * after `data` is set.
 */
#include "game/upgrades/GUpgradeModel.h"

#include "AssetsTextureAtlasATF.h"
#include "AssetsTextureFont.h"
#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "game/scenes/SceneImages.h"
#include "game/upgrades/UpgradeData.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Text.h"
#include "platform/texture/TextureAtlas.h"

namespace {

platform::TextureAtlas* upgradesAtlas() {
    return G::assets() ? G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASUPGRADES) : nullptr;
}

// Adds the Image when the node lacks one, so a bare node will do as a child; a null node gives
// null, which show() skips.
platform::Image* imageOf(platform::SceneNode* node) {
    if (!node)
        return nullptr;
    if (platform::Image* image = node->getComponent<platform::Image>())
        return image;
    return node->addComponent<platform::Image>();
}

void show(platform::Image* image, std::string_view name) {
    if (image)
        image->setTexture(SceneImages::texture(upgradesAtlas(), name));
}

void setVisible(platform::SceneNode* node, bool visible) {
    if (node)
        node->visible = visible;
}

}  // namespace

void GUpgradeModel::init() {
    platform::SceneNode& cell = *node();
    _icon = cell.childByName("icon");
    if (_icon)
        _icon->tappable = true;
    _price = cell.childByName("price");
    _backingNode = cell.childByName("backing");
    _backing = imageOf(_backingNode);

    auto overlayNode = platform::SceneNode::create("overlay");
    if (_icon)
        overlayNode->setPosition(_icon->x, _icon->y);
    _overlay = overlayNode->addComponent<platform::Image>();
    _overlayNode = cell.addChild(overlayNode);

    // The overlay has to exist by now: invalidate() moves it without a null test, and a change of
    // state may call it from here on.
    state.onChanged().add(this, &GUpgradeModel::onStateChanged);
    invalidate();
    platform::NodeComponent::init();
}

void GUpgradeModel::initialiseModel() {
    if (!data)
        return;
    show(imageOf(_icon), data->icon);
    if (!_price)
        return;
    platform::Text* price = _price->getComponent<platform::Text>();
    if (!price)
        price = _price->addComponent<platform::Text>();
    price->setRenderer(SceneImages::font(AssetsTextureFont::FONTUPGRADES, platform::HAlign::Centre,
                                         platform::VAlign::Middle));
    SceneImages::setNumber(*price, data->price);
}

void GUpgradeModel::onStateChanged(BindableInt*) {
    invalidate();
}

// First puts the cell back to the selected look, then lets the state change what differs, so after
// STATE_NOT_AVAILABLE the opacity returns from 0.25 to 1. Just the backing's picture is carried
// over, which STATE_SELECTED relies on.
void GUpgradeModel::invalidate() {
    platform::SceneNode& cell = *node();
    const float iconX = _icon ? _icon->x : 0;
    const float iconY = _icon ? _icon->y : 0;
    setVisible(_price, true);
    setVisible(_backingNode, true);
    setVisible(_overlayNode, true);
    cell.alpha = 1;
    show(_overlay, "UpgradeSelected");
    _overlayNode->setPosition(iconX, iconY);

    switch (state.value()) {
        case STATE_NOT_AVAILABLE:
            cell.alpha = 0.25f;
            show(_overlay, "UpgradeGrey");
            show(_backing, "CostContainerGrey");
            break;
        case STATE_AVAILABLE:
            setVisible(_overlayNode, false);
            show(_backing, "CostContainer");
            break;
        case STATE_PURCHASED:
            setVisible(_backingNode, false);
            setVisible(_price, false);
            show(_overlay, "UpgradePurchased");
            // With the icon at x = 0 the mark lands at -33.
            _overlayNode->setPosition(iconX - PURCHASED_OFFSET, iconY);
            break;
        case STATE_SELECTED:
            // The backing keeps the image of the state before.
            if (data && data->isUnlocked) {
                setVisible(_price, false);
                setVisible(_backingNode, false);
            }
            break;
        // An unknown value keeps the look set above: selection frame, price and backing.
        default:
            break;
    }
}
