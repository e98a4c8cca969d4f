/*
 * Builds the pause overlay when it is entered and connects its taps. A switch is a node with a
 * GToggle, whose own tap handler flips isEnabled and so swaps the picture. A second handler, added
 * in onEnter(), flips the setting itself, so the two agree because they start equal and both turn
 * on each tap. Quit and Resume both end in close(), and onExit() brings back the display and the
 * music.
 */
#include "game/scenes/PauseScene.h"

#include "AssetsSound.h"
#include "AssetsTextureAtlasATF.h"
#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/utility/BindableBoolean.h"
#include "game/battle/AbstractSpace.h"
#include "game/battle/BattleServices.h"
#include "game/scenes/SceneImages.h"
#include "platform/scene/Image.h"
#include "platform/scene/NodeComponent.h"
#include "platform/scene/SceneNode.h"
#include "platform/sound/SoundManager.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/tween/Tweener.h"

// A switch of the pause overlay: its node shows `enabled` while isEnabled is true, else `disabled`, and
// every tap on the node flips isEnabled.
class GToggle : public platform::NodeComponent {
public:
    GToggle(const platform::Texture* enabledImage, const platform::Texture* disabledImage)
        : enabled(enabledImage), disabled(disabledImage) {}

    const platform::Texture* enabled;
    const platform::Texture* disabled;
    BindableBoolean isEnabled;

    // The tap handler just sets the value; the redraw comes through onChanged(), so a setValue()
    // from elsewhere changes the picture in the same way.
    void init() override {
        isEnabled.onChanged().add(this, &GToggle::onChanged);
        node()->tappable = true;
        node()->onTap().add([this](const platform::TapEvent&) { isEnabled.setValue(!isEnabled.value()); });
        platform::NodeComponent::init();
    }

    void invalidate() {
        if (platform::Image* image = node() ? node()->getComponent<platform::Image>() : nullptr)
            image->setTexture(isEnabled.value() ? enabled : disabled);
    }

private:
    void onChanged(BindableBoolean*) { invalidate(); }
};

namespace {

platform::SoundPlayer& tracks() {
    return G::sound()->group("tracks");
}

void fadeTracks(double to) {
    G::tweener()->tween(&tracks(), PauseScene::MUSIC_FADE, {{platform::SoundPlayer::MASTER_VOLUME, to}},
                        SceneImages::after(0, platform::TweenEase::QuadOut));
}

}  // namespace

PauseScene::PauseScene() = default;
PauseScene::~PauseScene() = default;

void PauseScene::onEnter() {
    if (AbstractSpace* hud = BattleServices::uiSpace())
        hud->setVisible(false);
    fadeTracks(0);

    platform::TextureAtlas* atlas = G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASNOTIFICATION);
    platform::SceneNode& overlay = *root();
    SceneImages::addImage(overlay, atlas, "Overlay", 240, 160);
    platform::SceneNode& panel = *SceneImages::addImage(overlay, atlas, "Container", 240, 160);

    _music = addSwitch(panel, "music", 25, -29, G::isMusicAllowed);
    // This handler changes no volume: the group's fade back in waits for onExit().
    _music->node()->onTap().add([](const platform::TapEvent&) {
        G::isMusicAllowed = !G::isMusicAllowed;
        G::sound()->playFx(AssetsSound::IMPACTFLESH1);
    });
    GToggle* sound = addSwitch(panel, "sound", 25, -5, G::sound()->masterVolume() != 0);
    sound->node()->onTap().add([](const platform::TapEvent&) {
        platform::SoundManager& manager = *G::sound();
        // Any volume but 0 counts as on. From 0.5 a first tap gives 0 and a second gives 1, so a
        // level in between does not come back.
        manager.setMasterVolume(manager.masterVolume() != 0 ? 0 : 1);
        G::sound()->playFx(AssetsSound::IMPACTFLESH1);
    });

    auto group = platform::SceneNode::create("buttons");
    group->setPosition(200, 210);
    group->tappable = true;
    _buttonGroup = overlay.addChild(group);
    platform::SceneNode* quit = SceneImages::addImage(*_buttonGroup, atlas, "ButtonQuit", 0, 0);
    platform::SceneNode* resume = SceneImages::addImage(*_buttonGroup, atlas, "ButtonResume", 92, 0);
    int k = 0;
    for (platform::SceneNode* button : {quit, resume}) {
        button->tappable = true;
        // k gives Quit a delay of 0.25 s and Resume one of 0.5 s, so they pulse a quarter of a
        // second apart.
        SceneImages::pulse(*button, 0.25 * (k + 1));
        ++k;
    }
    // close() takes the member by reference, so the callback that runs is the one set at the time
    // of the tap, not at entering.
    resume->onTap().add([this](const platform::TapEvent&) { close(onResumeCallback); });
    quit->onTap().add([this](const platform::TapEvent&) { close(onExitCallback); });
}

GToggle* PauseScene::addSwitch(platform::SceneNode& panel, const char* name, float x, float y, bool on) {
    platform::TextureAtlas* atlas = G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASNOTIFICATION);
    platform::SceneNode* node = SceneImages::addImage(panel, atlas, "ToggleOn", x, y);
    node->name = name;
    auto* toggle = node->addComponent<GToggle>(SceneImages::texture(atlas, "ToggleOn"),
                                               SceneImages::texture(atlas, "ToggleOff"));
    toggle->isEnabled.setValue(on);
    // Draws once by hand, so that the picture fits `on` even if setValue() brings no change; the
    // node starts out with "ToggleOn".
    toggle->invalidate();
    return toggle;
}

void PauseScene::close(std::function<void()>& callback) {
    // Only the first tap on Resume or Quit counts.
    if (_closed)
        return;
    // Set before the callback runs and nowhere set back: a scene object serves one choice. With no
    // callback set the tap still counts, and just the sound plays.
    _closed = true;
    G::sound()->playFx(AssetsSound::IMPACTFLESH1);
    // The callback clears the overlay, which lets this scene go: it runs from a copy of its own.
    std::function<void()> run = callback;
    if (run)
        run();
}

void PauseScene::onExit() {
    // Over a world that a shop or a game-over panel has hidden meanwhile, the display stays hidden.
    AbstractSpace* actors = BattleServices::actorSpace();
    if (AbstractSpace* hud = BattleServices::uiSpace(); hud && actors && actors->isVisible())
        hud->setVisible(true);
    // _music is null until onEnter() has run. With the switch off, the group is left as the fade
    // out set it.
    if (_music && _music->isEnabled.value())
        fadeTracks(1);
}
