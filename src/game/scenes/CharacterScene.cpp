/*
 * Builds the character gallery on entry and changes the description as portraits are tapped. Each
 * portrait carries its place in PORTRAITS as user data, and select() uses that number to find its
 * text in DESCRIPTIONS. A tap first runs deselectAll() and then select(), which leaves a single
 * portrait highlighted.
 */
#include "game/scenes/CharacterScene.h"

#include <memory>

#include "AssetsSound.h"
#include "AssetsTextureAtlasATF.h"
#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/scenes/SceneManager.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SceneImages.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Text.h"
#include "platform/sound/SoundManager.h"

// Entry i describes PORTRAITS[i], so both lists must keep the same order and length.
const std::array<const char*, 5> CharacterScene::DESCRIPTIONS = {
    "THE SURVIVOR. TAP WHERE TO GO\nAND THE GUNS DO THE REST!",
    "THE WALKER. SLOW BUT MANY.\nIT BITES WHEN IT GETS CLOSE.",
    "THE BRUTE. BIG AND HEAVY:\nIT TAKES A LOT TO PUT DOWN.\nKEEP YOUR DISTANCE!",
    "FAT MARTHA WALKS UP TO YOU\nAND EXPLODES. SHOOT HER FIRST!",
    "THE SPORE: IT SPAWNS MORE ZOMBIES!",
};

void CharacterScene::onEnter() {
    platform::TextureAtlas* atlas = G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASMAINMENU);
    platform::SceneNode& root = *this->root();

    SceneImages::addImage(root, atlas, "Background", 240, 160);

    auto containerNode = platform::SceneNode::create("Portraits");
    containerNode->setPosition(115, 100);
    containerNode->setScale(0.75f);
    containerNode->tappable = true;
    containerNode->tappableChildren = true;
    platform::SceneNode& container = *root.addChild(containerNode);

    // Drops the pointers of an earlier entry, which deselectAll() would otherwise go on using.
    _portraits.clear();
    for (std::size_t i = 0; i < PORTRAITS.size(); ++i) {
        // The portraits stand 80 apart inside the container, whose scale of 0.75 makes that 60 on
        // the root: from x 115 for the first to 115 + 0.75 × 320 = 355 for the fifth.
        platform::SceneNode* portrait =
            SceneImages::addImage(container, atlas, PORTRAITS[i], static_cast<float>(80 * i), 0);
        portrait->tappable = true;
        portrait->setUserData("index", static_cast<int>(i));
        // The handler holds the scene and the portrait as plain pointers, so both must exist
        // whenever it runs.
        portrait->onTap().add([this, portrait](const platform::TapEvent&) {
            deselectAll();
            select(*portrait);
        });
        _portraits.push_back(portrait);
    }
    _portraits.back()->y += 30;

    auto descriptionNode = platform::SceneNode::create("Description");
    descriptionNode->setPosition(60, 150);
    descriptionNode->setScale(0.5f);
    platform::TextRenderer renderer = MainMenuScene::createRenderer();
    renderer.hAlign = platform::HAlign::Left;
    renderer.vAlign = platform::VAlign::Middle;
    _description = descriptionNode->addComponent<platform::Text>(renderer);
    _description->setAutoSize(true);
    root.addChild(descriptionNode);

    // The first selection has to wait until _description is set, because select() writes into it.
    // It also plays the tap sound, so the scene opens with it.
    deselectAll();
    select(*_portraits.front());

    platform::SceneNode* done = SceneImages::addImage(root, atlas, "ButtonDone", 240, 320 - 64);
    done->tappable = true;
    done->onTap().add([](const platform::TapEvent&) {
        G::sound()->playFx(AssetsSound::IMPACTFLESH1);
        G::scenes()->setScene(std::make_shared<MainMenuScene>());
    });
}

void CharacterScene::deselectAll() {
    for (platform::SceneNode* portrait : _portraits) {
        // This multiplies with the container's own 0.75: an unselected portrait shows at about
        // 0.56 of its size, the selected one at 0.75 × 1.1 = 0.825.
        portrait->setScale(0.75f);
        portrait->alpha = 0.8f;
    }
}

void CharacterScene::select(platform::SceneNode& portrait) {
    portrait.setScale(1.1f);
    portrait.alpha = 1;
    const int* index = portrait.userDataAs<int>("index");
    // A portrait without a usable index is still highlighted, but the text of the previous one
    // stays.
    if (index && *index >= 0 && static_cast<std::size_t>(*index) < DESCRIPTIONS.size()) {
        _description->setText(DESCRIPTIONS[static_cast<std::size_t>(*index)]);
    }
    G::sound()->playFx(AssetsSound::IMPACTFLESH1);
}
