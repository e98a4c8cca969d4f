/*
 * Builds the floor as a scene node with the background sprite, wrapped in the DisplayCom of an
 * entity that is handed to the caller.
 */
#include "game/battle/actors/templates/LevelFactory.h"

#include "AssetsTextureAtlasATF.h"
#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/entities/Entity.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Sprite.h"

std::unique_ptr<Entity> LevelFactory::createFloor() {
    platform::SceneNodePtr node = platform::SceneNode::create();
    const platform::TextureAtlas* atlas = G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASBACKGROUND);
    node->addComponent<platform::Sprite>(atlas, "Background");
    // The pivot belongs to the shared image; every floor sets the same values.
    if (platform::Texture* image = atlas ? atlas->getTexture("Background") : nullptr)
        image->setPivot(-image->width() / 2, -image->height() / 2);
    // The pivot of minus half the size is what lines the corner up with this point: for an image
    // of 960 by 640 it is (-480, -320). Without the atlas or the image the pivot step is skipped.
    node->setPosition(0, 0);

    auto floor = std::make_unique<Entity>();
    auto* display = floor->createComponent<DisplayCom>();  // made directly: the entity is not pooled
    display->instance = std::move(node);
    display->z = ActorConstants::LAYER_FLOOR;
    floor->add(display);
    return floor;
}
