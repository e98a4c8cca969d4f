#include "game/scenes/MainMenuScene.h"

#include <memory>
#include <string>

#include "AssetsSound.h"
#include "AssetsTextureAtlasATF.h"
#include "AssetsTextureFont.h"
#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/scenes/SceneManager.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/CharacterScene.h"
#include "game/scenes/SaveNotice.h"
#include "game/scenes/SceneImages.h"
#include "platform/scene/Camera.h"
#include "platform/scene/LetterboxViewport.h"
#include "platform/scene/Text.h"
#include "platform/sound/SoundManager.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/tween/SceneNodeTweens.h"

using platform::SceneNodeTweens;
using platform::TweenEase;
using platform::TweenOptions;

// Without the asset loader or the font the renderer keeps its default font instead of failing. It
// is returned by value, so CharacterScene can change the alignment of its copy without touching
// the text here.
platform::TextRenderer MainMenuScene::createRenderer() {
    platform::TextRenderer renderer;
    if (ZipAssetLoader* assets = G::assets()) {
        if (Asset* font = assets->getAsset(AssetsTextureFont::FONTUIBATTLE)) {
            renderer.font = font->instanceAs<platform::BitmapFont>();
        }
    }
    return renderer;
}

void MainMenuScene::onEnter() {
    platform::Tweener& tweener = *G::tweener();
    SceneNodeTweens& tweens = *G::nodeTweens();
    tweener.reset();

    platform::SoundPlayer& tracks = G::sound()->group("tracks");
    if (!tracks.isPlaying(AssetsSound::MENUS)) {
        tracks.stopAll();
        tracks.playLoop(AssetsSound::MENUS);
    }

    if (platform::Camera* camera = G::camera()) {
        camera->node()->setPosition(240, 160);
        camera->zoom = static_cast<float>(G::screenZoom());
    }

    const platform::LetterboxViewport& screen = *G::screen();
    const float sL = screen.screenLeft();
    const float sR = screen.screenRight();
    const float sT = screen.screenTop();
    const float sB = screen.screenBottom();

    platform::TextureAtlas* atlas = G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASMAINMENU);
    SceneImages::anchor(atlas, "Player", SceneImages::LEFT);
    SceneImages::anchor(atlas, "Exploder", SceneImages::RIGHT | SceneImages::TOP);
    SceneImages::anchor(atlas, "Brute", SceneImages::RIGHT);
    SceneImages::anchor(atlas, "Standard", SceneImages::RIGHT | SceneImages::BOTTOM);

    platform::SceneNode& root = *this->root();

    platform::SceneNode* background = SceneImages::addImage(root, atlas, "Background", 240, 160);
    background->setScale(0.1f);
    tweens.tween(*background, 0.25, {{SceneNodeTweens::SCALE_X, 1}, {SceneNodeTweens::SCALE_Y, 1}},
                 SceneImages::after(0, TweenEase::QuadOut));

    platform::SceneNode* player = SceneImages::addImage(root, atlas, "Player", sL - 400, 160);
    player->alpha = 0;
    tweens.tween(*player, 0.25, {{SceneNodeTweens::X, sL}, {SceneNodeTweens::Y, 160}});
    tweens.tween(*player, 0.5, {{SceneNodeTweens::ALPHA, 1}}, SceneImages::after(0, TweenEase::QuadIn));

    platform::SceneNode* exploder = SceneImages::addImage(root, atlas, "Exploder", sR, sB - 100);
    exploder->alpha = 0;
    tweens.tween(*exploder, 0.25, {{SceneNodeTweens::ALPHA, 1}, {SceneNodeTweens::Y, sT}},
                 SceneImages::after(0.5, TweenEase::QuadIn));

    platform::SceneNode* brute = SceneImages::addImage(root, atlas, "Brute", sR + 400, 180);
    tweens.tween(*brute, 0.15, {{SceneNodeTweens::X, sR}}, SceneImages::after(0.4));

    platform::SceneNode* standard = SceneImages::addImage(root, atlas, "Standard", sR + 400, sB);
    tweens.tween(*standard, 0.15, {{SceneNodeTweens::X, sR}}, SceneImages::after(0.25));

    auto groupNode = platform::SceneNode::create("Buttons");
    groupNode->setPosition(240, sT + 188);
    platform::SceneNode& group = *root.addChild(groupNode);

    platform::SceneNode* play = SceneImages::addImage(group, atlas, "ButtonPlay", 0, 0);
    play->setScale(0);
    tweens.tween(*play, 0.25, {{SceneNodeTweens::SCALE_X, 1}, {SceneNodeTweens::SCALE_Y, 1}},
                 SceneImages::after(0.75));

    platform::SceneNode* characters = SceneImages::addImage(group, atlas, "ButtonCharacters", 0, 50);
    characters->setScale(0);
    tweens.tween(*characters, 0.25, {{SceneNodeTweens::SCALE_X, 1}, {SceneNodeTweens::SCALE_Y, 1}},
                 SceneImages::after(1));

    platform::SceneNode* ranks = SceneImages::addImage(group, atlas, "ButtonRanks", 0, 60);
    ranks->setScale(0);
    tweens.tween(*ranks, 0.25, {{SceneNodeTweens::SCALE_X, 1}, {SceneNodeTweens::SCALE_Y, 1}},
                 SceneImages::after(1));

    SceneImages::addImage(root, atlas, "LarkmoorLogo", 240, sB - 22);
    // Save trouble, once, between the buttons and the credits logo.
    SaveNotice::show(root, 240, sB - 40);

    platform::SceneNode* title = SceneImages::addImage(root, atlas, "Logo", 240, sT + 78);
    title->setScale(0);
    TweenOptions titleIn = SceneImages::after(0.5, TweenEase::QuadOut);
    std::weak_ptr<platform::SceneNode> titleRef = title->sharedFromThis();
    titleIn.onComplete = [titleRef]() {
        // The pulse only starts while the menu's title is still there.
        auto node = titleRef.lock();
        if (!node || node->isDisposed() || !G::nodeTweens()) {
            return;
        }
        TweenOptions pulse = SceneImages::after(0, TweenEase::QuadInOut);
        pulse.repeat = true;
        pulse.reflect = true;
        G::nodeTweens()->tween(*node, 1, {{SceneNodeTweens::SCALE_X, 0.9}, {SceneNodeTweens::SCALE_Y, 0.9}},
                               std::move(pulse));
    };
    tweens.tween(*title, 0.5, {{SceneNodeTweens::SCALE_X, 1}, {SceneNodeTweens::SCALE_Y, 1}},
                 std::move(titleIn));

    auto scoreNode = platform::SceneNode::create("HighScore");
    scoreNode->setPosition(168, 124);
    scoreNode->setScale(0.5f);
    const ProfileData* profile = G::save() ? G::save()->profile() : nullptr;
    auto* text = scoreNode->addComponent<platform::Text>(
        createRenderer(), "HIGH SCORE " + std::to_string(profile ? profile->score : 0));
    text->setAutoSize(true);
    root.addChild(scoreNode);

    play->tappable = true;
    play->onTap().addOnce([this](const platform::TapEvent& event) { onPlay(event); });
    characters->tappable = true;
    characters->onTap().addOnce([this](const platform::TapEvent& event) { onCharacters(event); });
}

void MainMenuScene::onPlay(const platform::TapEvent&) {
    G::sound()->playFx(AssetsSound::IMPACTFLESH1);
    // Without a manager the tap only makes its sound and the menu stays.
    if (SceneManager* scenes = manager()) {
        scenes->setScene(std::make_shared<BattleScene>());
    }
}

void MainMenuScene::onCharacters(const platform::TapEvent&) {
    G::sound()->playFx(AssetsSound::IMPACTFLESH1);
    if (SceneManager* scenes = manager()) {
        scenes->setScene(std::make_shared<CharacterScene>());
    }
}
