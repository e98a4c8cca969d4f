#include "game/gameover/GameOverUi.h"

#include <iterator>
#include <string>

#include "AssetsSound.h"
#include "AssetsTextureAtlasATF.h"
#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/scenes/ScreenTaps.h"
#include "game/battle/AbstractSpace.h"
#include "game/battle/BattleContext.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "game/battle/ui/UiSpace.h"
#include "game/battle/waves/WaveManager.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SceneImages.h"
#include "platform/scene/Text.h"
#include "platform/sound/SoundManager.h"
#include "platform/tween/SceneNodeTweens.h"

using platform::SceneNode;
using platform::SceneNodeTweens;

namespace {
// The panel's places on the 480 by 320 screen; images are centred on their node.
struct Place {
    float x, y;
};
constexpr Place BACKGROUND{240, 160};
constexpr Place HOLDER{0, -14};  // in the background
constexpr Place BADGE{0, 48};    // in the holder
constexpr Place BUTTON_GROUP{192, 228};
constexpr float BUTTON_SPACING = 92;
// The numbers' heights in the holder, in the order of NUMBER_NAMES, drawn at half size.
constexpr float NUMBER_Y[] = {-67, -52, -36, -21, 0};
constexpr float NUMBER_SCALE = 0.5f;

// Scales the node to 0.9 and back over a second each way, again and again, from `delay` seconds on.
void pulse(SceneNode& node, double delay) {
    // Repeating with reflect plays the tween backwards every other time, so the scale returns
    // smoothly to where it began instead of jumping.
    platform::TweenOptions options = SceneImages::after(delay, platform::TweenEase::QuadInOut);
    options.repeat = true;
    options.reflect = true;
    G::nodeTweens()->tween(node, 1, {{SceneNodeTweens::SCALE_X, 0.9}, {SceneNodeTweens::SCALE_Y, 0.9}},
                           std::move(options));
}

// A number in digits, centred on its place in the holder.
void addNumber(SceneNode& holder, const char* name, float y, int value) {
    platform::TextRenderer renderer = MainMenuScene::createRenderer();
    renderer.hAlign = platform::HAlign::Centre;
    renderer.vAlign = platform::VAlign::Middle;
    auto node = SceneNode::create(name);
    node->setPosition(0, y);
    node->setScale(NUMBER_SCALE);
    node->addComponent<platform::Text>(renderer, std::to_string(value))->setAutoSize(true);
    holder.addChild(node);
}

void hide(AbstractSpace* space) {
    if (space)
        space->setVisible(false);
}
}  // namespace

GameOverUi::GameOverUi(SceneNode& parent) : _root(SceneNode::create(ROOT)) {
    _root->tappable = true;
    _root->tappableChildren = true;
    parent.addChild(_root);
}

// The parent holds the root node as well, so dropping _root alone would leave the panel in the
// tree.
GameOverUi::~GameOverUi() {
    _root->dispose();
}

// Wave 5 with 40 kills, 2 rounds without damage and 3 pickups gives (40 + 40 + 10 + 3) * 10 = 930.
int GameOverUi::rating(int wave, int kills, int noDamageRounds, int pickups) {
    return (8 * wave + kills + 5 * noDamageRounds + pickups) * 10;
}

void GameOverUi::start() {
    if (_started)
        return;
    _started = true;
    // Like every screen, the panel takes no tap in its first quarter of a second.
    ScreenTaps::holdOnOpening(*_root);

    platform::SoundPlayer& tracks = G::sound()->group("tracks");
    tracks.stopAll();
    tracks.playLoop(AssetsSound::MENUS);
    PlayerDamagedSystem::isAlive = false;
    // A pause still open gives way to the panel (its 2 s timer runs on through a pause).
    if (auto* hud = dynamic_cast<UiSpace*>(BattleServices::uiSpace()))
        hud->closePause();
    hide(BattleServices::actorSpace());
    hide(BattleServices::uiSpace());

    platform::TextureAtlas* atlas = G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASGAMEOVER);
    SceneNode& background = *SceneImages::addImage(*_root, atlas, isWinner ? "GameCompleteContainer" : "Container",
                                                   BACKGROUND.x, BACKGROUND.y);
    SceneNode& holder = *background.addChild(SceneNode::create(NUMBERS));
    holder.setPosition(HOLDER.x, HOLDER.y);

    const int wave = BattleServices::waves() ? BattleServices::waves()->data().currentWave : 0;
    const int value = rating(wave, BattleServices::kills, BattleServices::noDamageRounds, BattleServices::pickups);
    const int numbers[] = {wave, BattleServices::kills, BattleServices::noDamageRounds, BattleServices::pickups, value};
    for (std::size_t i = 0; i < std::size(numbers); ++i)
        addNumber(holder, NUMBER_NAMES[i], NUMBER_Y[i], numbers[i]);

    SceneNode& badge = *SceneImages::addImage(holder, atlas, "NewHighScore", BADGE.x, BADGE.y);
    badge.visible = false;
    pulse(badge, 0);

    SceneNode& buttons = *_root->addChild(SceneNode::create(BUTTONS));
    buttons.setPosition(BUTTON_GROUP.x, BUTTON_GROUP.y);
    buttons.tappable = true;
    addButton(buttons, atlas, "ButtonQuit", 0, &GameOverUi::onQuitTapped);
    addButton(buttons, atlas, "ButtonNewGame", 1, &GameOverUi::onNewGameTapped);

    SaveGameRepository* save = G::save();
    ProfileData* profile = save ? save->profile() : nullptr;
    if (profile && value > profile->score) {
        profile->score = value;
        badge.visible = true;
    }
    // The whole record is saved as the panel starts, new high score or not: the battle's coins stay.
    if (save)
        save->push();
}

void GameOverUi::addButton(SceneNode& group, platform::TextureAtlas* atlas, const char* image, int place,
                           void (GameOverUi::*choice)()) {
    SceneNode& button = *SceneImages::addImage(group, atlas, image, BUTTON_SPACING * static_cast<float>(place), 0);
    button.tappable = true;
    pulse(button, 0.25 * (place + 1));
    // addOnce ends this button's own handler after one tap; the _left flag in leave() also covers
    // a tap on the other button.
    button.onTap().addOnce([this, choice](const platform::TapEvent&) { (this->*choice)(); });
}

void GameOverUi::onQuitTapped() {
    leave(onQuit);
}

void GameOverUi::onNewGameTapped() {
    leave(onReplay);
}

void GameOverUi::leave(const std::function<void()>& then) {
    if (_left)
        return;
    // Set before anything else happens, so a call that comes back in while the battle stops
    // returns at once.
    _left = true;
    // The battle's stop may drop the panel's owner: the panel stays whole until the tap is handled.
    const std::shared_ptr<GameOverUi> keep = weak_from_this().lock();
    // The argument refers to a member of the panel, so a copy is taken before stop() can change or
    // clear that member.
    const std::function<void()> callback = then;
    G::sound()->playFx(AssetsSound::IMPACTFLESH1);
    // The battle stops before the callback runs, so a replay or the menu starts with the old
    // battle already ended.
    if (BattleServices::battle)
        BattleServices::battle->stop();
    if (callback)
        callback();
}
