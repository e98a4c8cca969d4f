/*
 * Builds the battle's heads-up display once and then lets listeners keep it current: model values
 * drive the money, weapon, rounds and power-up badges, and the wave director drives the wave
 * label. The listeners are keyed by this object, so unbind() can take them off again at disposal
 * or destruction. The pause button starts a second flow that freezes the actor space, opens the
 * overlay and ends in onResume(), onQuit() or closePause(). Those methods share the weak pause
 * button and the delayed restart, whose handle tells whether a resumed battle is still waiting to
 * run.
 */
#include "game/battle/ui/UiSpace.h"

#include <cstdio>
#include <memory>

#include "AssetsSound.h"
#include "AssetsTextureAtlasATF.h"
#include "AssetsTextureFont.h"
#include "Constants.h"
#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/scenes/SceneManager.h"
#include "game/battle/ActorServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/TweenManager.h"
#include "game/battle/actors/systems/ActorPerceptionSystem.h"
#include "game/battle/ui/UiModel.h"
#include "game/battle/ui/gcomps/GUIHealthRenderer.h"
#include "game/battle/waves/WaveManager.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/PauseScene.h"
#include "game/scenes/SceneImages.h"
#include "platform/scene/Image.h"
#include "platform/scene/LetterboxViewport.h"
#include "platform/scene/Text.h"
#include "platform/sound/SoundManager.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/tween/SceneNodeTweens.h"

using platform::SceneNode;
using platform::SceneNodeTweens;

namespace {

// The weapon icon of each weapon name; any other name leaves the icon as it is.
struct WeaponIcon {
    std::string_view weapon;
    std::string_view image;
};
constexpr WeaponIcon WEAPON_ICONS[] = {
    {"Pistol", "WeaponPistol"},
    {"Shotgun", "WeaponShotgun"},
    {"Rifle", "WeaponRifle"},
};

// Looked up afresh at each call, so a listener that places a node later uses the screen edges of
// that moment. The screen must exist before the display is built.
const platform::LetterboxViewport& screen() {
    return *G::screen();
}

platform::TextRenderer hudFont() {
    return SceneImages::font(AssetsTextureFont::FONTUIBATTLE);
}

platform::TextureAtlas* hudAtlas() {
    return G::assets() ? G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASUIBATTLE) : nullptr;
}

// "WAVE 3/20": the current wave and the last.
void showWave(platform::Text& label, const WaveManager* waves) {
    // With 32-bit ints the longest text is 5 + 11 + 1 + 11 = 28 characters plus the terminator, so
    // it fits and the length snprintf returns never points past the buffer. Without a director the
    // label reads "WAVE 0/0".
    char text[48];
    const int current = waves ? waves->data().currentWave : 0;
    const int end = waves ? waves->data().endWave : 0;
    const int length = std::snprintf(text, sizeof(text), "WAVE %d/%d", current, end);
    label.setText(std::string_view(text, length > 0 ? static_cast<std::size_t>(length) : 0));
}

}  // namespace

UiSpace::UiSpace(platform::SceneNodePtr container) : AbstractSpace(std::move(container)) {}

// Repeats what onDisposed() does, for a space destroyed without being disposed. After a disposal
// it has nothing left to unbind, because unbind() clears both pointers.
UiSpace::~UiSpace() {
    _restart.stop();
    unbind();
}

// The model is stored before anything subscribes, since unbind() finds the listeners through it.
// Without a model the display is still built but keeps its initial texts and icon.
void UiSpace::onInit() {
    platform::TextureAtlas* atlas = hudAtlas();
    _model = BattleServices::uiModel();
    buildTop(atlas, _model);
    buildWeaponBox(atlas, _model);
    buildWaveLabel();
    if (!_model)
        return;
    // The two badge rows lie 28 units apart (64 and 92 below the top), so both power-ups can show
    // together.
    _model->speedPowerup.onChanged().add(this, [this](BindableBoolean* on) {
        slideBadges(SPEED_BADGE, "PowerupSpeed", screen().screenTop() + 64, on->value());
    });
    _model->turboPowerup.onChanged().add(this, [this](BindableBoolean* on) {
        slideBadges(TURBO_BADGE, "PowerupTurbo", screen().screenTop() + 92, on->value());
    });
}

void UiSpace::buildTop(platform::TextureAtlas* atlas, UiModel* model) {
    SceneNode& hud = *root();
    const float sT = screen().screenTop();
    SceneImages::addImage(hud, atlas, "OverlayBottom", Constants::WIDTH_HALF, sT + 16)->scaleY = -1;
    SceneImages::addImage(hud, atlas, "OverlayTop", Constants::WIDTH_HALF, screen().screenTop() + 28);
    SceneImages::addImage(hud, atlas, "OverlayBottom", Constants::WIDTH_HALF, screen().screenBottom() - 16);

    auto hearts = SceneNode::create("hearts");
    hearts->addComponent<GUIHealthRenderer>()->initialise(SceneImages::texture(atlas, "HealthEmpty"),
                                                          SceneImages::texture(atlas, "HealthFull"), model);
    hud.addChild(hearts);

    SceneNode* pause = SceneImages::addImage(hud, atlas, "ButtonPause", screen().screenLeft() + 16,
                                             screen().screenTop() + 16);
    pause->tappable = true;
    pause->onTap().add([this](const platform::TapEvent&) { onPausedClicked(); });
    // Held weakly because the scene tree owns the button and may drop it first; later users lock
    // it and skip the button when it is gone.
    _pauseButton = pause->weak_from_this();

    auto moneyGroup = SceneNode::create("money");
    moneyGroup->setPosition(screen().screenLeft() + 80, screen().screenTop() + 16);
    SceneNode& money = *hud.addChild(moneyGroup);
    SceneImages::addImage(money, atlas, "Points", 0, 0);
    platform::Text* coins = SceneImages::addText(money, "coins", hudFont(), "0", 16, -8, 0.5f);
    if (model) {
        model->money.onChanged().add(
            this, [coins](BindableInt* value) { SceneImages::setNumber(*coins, value->value()); });
    }
}

void UiSpace::buildWeaponBox(platform::TextureAtlas* atlas, UiModel* model) {
    auto boxNode = SceneNode::create("weapon");
    boxNode->setPosition(screen().screenRight() - 74, screen().screenTop() + 16);
    boxNode->tappable = true;
    boxNode->tappableChildren = true;
    SceneNode& box = *root()->addChild(boxNode);
    for (float x : {0.0f, 48.0f}) {
        SceneNode* tile = SceneImages::addImage(box, atlas, "Container", x, 0);
        tile->tappable = true;
        // Sets a static flag and captures nothing, so this handler does not depend on the space
        // and onDisposed() leaves it in place.
        tile->onTap().add([](const platform::TapEvent&) { ActorPerceptionSystem::forceReload = true; });
    }
    SceneNode* iconNode = SceneImages::addImage(box, atlas, "WeaponRifle", 0, 0);
    iconNode->name = "icon";
    SceneImages::addImage(box, atlas, "Ammo", 35, 0);
    platform::Text* rounds = SceneImages::addText(box, "rounds", hudFont(), "123", 43, -8, 0.5f);
    if (!model)
        return;

    platform::Image* icon = iconNode->getComponent<platform::Image>();
    // A weapon of none leaves the icon unchanged, and so does a known name whose image is not
    // found in the atlas.
    model->weapon.onChanged().add(this, [icon](BindableString* weapon) {
        if (!weapon->value())
            return;
        for (const WeaponIcon& entry : WEAPON_ICONS) {
            if (entry.weapon == *weapon->value()) {
                if (const platform::Texture* texture = SceneImages::texture(hudAtlas(), entry.image))
                    icon->setTexture(texture);
                return;
            }
        }
    });
    // Rounds written during a reload stay hidden behind the "-". If ammo becomes 8 while the flag
    // is still set, the end of the reload shows the 8; if the flag drops first, the later ammo
    // change shows it. Either order of writes ends with the right number.
    model->ammo.onChanged().add(this, [rounds, model](BindableInt* ammo) {
        if (!model->reloading.value())
            SceneImages::setNumber(*rounds, ammo->value());
    });
    model->reloading.onChanged().add(this, [rounds, model](BindableBoolean* reloading) {
        if (reloading->value())
            rounds->setText("-");
        else
            SceneImages::setNumber(*rounds, model->ammo.value());
    });
}

void UiSpace::buildWaveLabel() {
    platform::Text* label = SceneImages::addText(*root(), "wave", hudFont(), "", screen().screenLeft() + 8,
                                                 screen().screenBottom() - 16, 0.3f);
    label->node()->alpha = 0.5f;
    _waves = BattleServices::waves();
    // Shown once by hand, because the listener added below reports only waves that start from now
    // on.
    showWave(*label, _waves);
    if (!_waves)
        return;
    _waves->onWaveStarted.add(this, [label](WaveManager* waves) {
        showWave(*label, waves);
        // Placed again at each wave so that the label follows the screen's edges if they have
        // moved since it was built.
        label->node()->setPosition(screen().screenLeft() + 8, screen().screenBottom() - 16);
    });
}

// Badges are found by node name among the root's direct children, so no list of them is kept.
// Switching on also sends out those already there, which leaves one badge arriving however often
// the power-up is renewed.
void UiSpace::slideBadges(std::string_view name, std::string_view image, float y, bool on) {
    SceneNode& hud = *root();
    TweenManager* list = ActorServices::tweens();
    // Removal waits for the tween's end, so the sibling chain stays intact during this walk. A
    // badge already leaving matches again and gets a fresh 64 units from where it is: one resting
    // at 24 inside the right edge goes to 40 beyond it, one caught at 10 beyond goes to 74.
    for (SceneNode* badge = hud.firstChild(); badge; badge = badge->nextSibling()) {
        if (badge->name != name)
            continue;
        platform::TweenOptions out;
        // Only the latest slide-out ends here: a newer tween of x replaces this one, without its callback.
        out.onComplete = [badge]() { badge->removeFromParent(); };
        platform::TweenHandle slide = G::nodeTweens()->tween(
            *badge, 1, {{SceneNodeTweens::X, badge->x + BADGE_SLIDE_OUT}}, std::move(out));
        if (list)
            list->add(slide);
    }
    if (!on)
        return;
    // Starts with its position on the right edge and moves 24 units inward. It may share its name
    // with a badge still sliding out; the next change then moves both.
    auto badge = SceneNode::create(name);
    badge->addComponent<platform::Image>(SceneImages::texture(hudAtlas(), image));
    badge->setPosition(screen().screenRight(), y);
    hud.addChild(badge);
    platform::TweenHandle slide =
        G::nodeTweens()->tween(*badge, 0.25, {{SceneNodeTweens::X, screen().screenRight() - 24}});
    if (list)
        list->add(slide);
}

// Everything needed is checked before anything changes, so a tap that cannot open the overlay
// leaves the battle running.
void UiSpace::onPausedClicked() {
    AbstractSpace* actors = BattleServices::actorSpace();
    SceneManager* overlays = BattleServices::subScenes();
    const platform::SceneNodePtr button = _pauseButton.lock();
    if (!actors || !actors->root() || !overlays || !button)
        return;
    // Paused again within the quarter second after Resume: the battle stays paused.
    _restart.stop();
    G::sound()->playFx(AssetsSound::IMPACTFLESH1);
    // Keeps a second tap from opening another overlay; onResume() and closePause() turn it on
    // again.
    button->tappable = false;
    actors->setActive(false);
    // Unlike the badge slides, this fade is not put on the actor space's tween list, so it runs
    // while that space is inactive.
    G::nodeTweens()->tween(*actors->root(), 0.5, {{SceneNodeTweens::ALPHA, 0}});
    PauseScene* overlay = overlays->setScene<PauseScene>();
    overlay->onResumeCallback = [this]() { onResume(); };
    overlay->onExitCallback = [this]() { onQuit(); };
}

void UiSpace::onResume() {
    AbstractSpace* actors = BattleServices::actorSpace();
    if (actors && actors->root())
        G::nodeTweens()->tween(*actors->root(), 0.25, {{SceneNodeTweens::ALPHA, 1}});
    if (const platform::SceneNodePtr button = _pauseButton.lock())
        button->tappable = true;
    if (SceneManager* overlays = BattleServices::subScenes())
        overlays->clear();
    // The delay equals the fade-in's 0.25 s, so the world moves again once it is fully visible.
    // Until then the battle is still frozen although the overlay is gone, and the live handle is
    // the only sign of it.
    _restart = G::tweener()->delayedCall(RESTART_DELAY, []() {
        // A world that a shop or a game-over panel has hidden meanwhile is not restarted by the pause:
        // its owner decides when it runs again.
        AbstractSpace* space = BattleServices::actorSpace();
        if (space && space->isVisible())
            space->setActive(true);
    });
}

void UiSpace::closePause() {
    SceneManager* overlays = BattleServices::subScenes();
    // Only a pause overlay counts as open. Another scene in the same manager is left alone, which
    // is why the clear() at the end depends on this flag.
    const bool open = overlays && dynamic_cast<PauseScene*>(overlays->current());
    // The second test covers the gap after Resume, when the overlay has closed but the restart has
    // not fired.
    if (!open && !_restart.isAlive())
        return;
    _restart.stop();
    // A tween of no length takes the opacity over from a fade still running and ends at once.
    if (AbstractSpace* actors = BattleServices::actorSpace(); actors && actors->root())
        G::nodeTweens()->tween(*actors->root(), 0, {{SceneNodeTweens::ALPHA, 1}});
    if (const platform::SceneNodePtr button = _pauseButton.lock())
        button->tappable = true;
    if (open)
        overlays->clear();
}

void UiSpace::onQuit() {
    // Leaving the battle keeps what it earned; save trouble shows on the main menu.
    if (SaveGameRepository* save = G::save())
        save->push();
    if (SceneManager* overlays = BattleServices::subScenes())
        overlays->clear();
    // Undoes the freeze from onPausedClicked(). The change of scene comes last, so the battle's
    // services are looked up while the battle is still the current scene.
    if (AbstractSpace* actors = BattleServices::actorSpace())
        actors->setActive(true);
    if (SceneManager* scenes = G::scenes())
        scenes->setScene(std::make_shared<MainMenuScene>());
}

// The tap handler captures this space, so it has to leave the button, which can outlive the space
// in the battle's layer.
void UiSpace::onDisposed() {
    _restart.stop();
    unbind();
    // The nodes stay in the battle's layer until it removes them; the button no longer reaches this space.
    if (const platform::SceneNodePtr button = _pauseButton.lock())
        button->onTap().removeAll();
    _pauseButton.reset();
}

// May run twice. The stored pointers are compared with the registry before they are used, so a
// model or director that has been replaced is never touched. Each listener added in the build
// methods and onInit() needs its counterpart here; the health values have none because this class
// does not listen to them.
void UiSpace::unbind() {
    // The model and the director outlive the display only while the battle's registry still holds them.
    if (_model && _model == BattleServices::uiModel()) {
        _model->money.onChanged().remove(this);
        _model->weapon.onChanged().remove(this);
        _model->ammo.onChanged().remove(this);
        _model->reloading.onChanged().remove(this);
        _model->speedPowerup.onChanged().remove(this);
        _model->turboPowerup.onChanged().remove(this);
    }
    if (_waves && _waves == BattleServices::waves())
        _waves->onWaveStarted.remove(this);
    _model = nullptr;
    _waves = nullptr;
}
