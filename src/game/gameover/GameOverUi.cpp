#include "game/gameover/GameOverUi.h"

#include <string>

#include "AssetsSound.h"
#include "AssetsTextureAtlasATF.h"
#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "game/battle/AbstractSpace.h"
#include "game/battle/BattleContext.h"
#include "game/battle/BattleServices.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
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
constexpr float CENTRE_X = 240;
constexpr float CENTRE_Y = 160;
constexpr float NUMBERS_Y = -14;
constexpr float NUMBER_SCALE = 0.5f;
constexpr float BADGE_Y = 48;
constexpr float BUTTONS_X = 192;
constexpr float BUTTONS_Y = 228;
constexpr float BUTTON_SPACING = 92;
constexpr double BUTTON_PULSE_DELAY = 0.25;
constexpr double PULSE_SCALE = 0.9;
constexpr double PULSE_SECONDS = 1;

// Scales the node to 0.9 and back, again and again, from `delay` seconds on.
void pulse(SceneNode& node, double delay) {
    platform::TweenOptions options = SceneImages::after(delay, platform::TweenEase::QuadInOut);
    options.repeat = true;
    options.reflect = true;
    G::nodeTweens()->tween(node, PULSE_SECONDS,
                           {{SceneNodeTweens::SCALE_X, PULSE_SCALE}, {SceneNodeTweens::SCALE_Y, PULSE_SCALE}},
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

GameOverUi::~GameOverUi() {
    _root->dispose();
}

int GameOverUi::rating(int wave, int kills, int noDamageRounds, int pickups) {
    return (8 * wave + kills + 5 * noDamageRounds + pickups) * 10;
}

void GameOverUi::start() {
    if (_started)
        return;
    _started = true;

    platform::SoundPlayer& tracks = G::sound()->group("tracks");
    tracks.stopAll();
    tracks.playLoop(AssetsSound::MENUS);
    PlayerDamagedSystem::isAlive = false;
    hide(BattleServices::actorSpace());
    hide(BattleServices::uiSpace());

    platform::TextureAtlas* atlas = G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASGAMEOVER);
    SceneNode& background =
        *SceneImages::addImage(*_root, atlas, isWinner ? "GameCompleteContainer" : "Container", CENTRE_X, CENTRE_Y);
    SceneNode& holder = *background.addChild(SceneNode::create(NUMBERS));
    holder.setPosition(0, NUMBERS_Y);

    const int wave = BattleServices::waves() ? BattleServices::waves()->data().currentWave : 0;
    const int value = rating(wave, BattleServices::kills, BattleServices::noDamageRounds, BattleServices::pickups);
    addNumber(holder, WAVE, -67, wave);
    addNumber(holder, KILLS, -52, BattleServices::kills);
    addNumber(holder, NO_DAMAGE_ROUNDS, -36, BattleServices::noDamageRounds);
    addNumber(holder, PICKUPS, -21, BattleServices::pickups);
    addNumber(holder, RATING, 0, value);

    SceneNode& badge = *SceneImages::addImage(holder, atlas, "NewHighScore", 0, BADGE_Y);
    badge.visible = false;
    pulse(badge, 0);

    SceneNode& buttons = *_root->addChild(SceneNode::create(BUTTONS));
    buttons.setPosition(BUTTONS_X, BUTTONS_Y);
    buttons.tappable = true;
    addButton(buttons, atlas, "ButtonQuit", 0, &GameOverUi::onQuitTapped);
    addButton(buttons, atlas, "ButtonNewGame", 1, &GameOverUi::onNewGameTapped);

    SaveGameRepository* save = G::save();
    ProfileData* profile = save ? save->profile() : nullptr;
    if (profile && value > profile->score) {
        profile->score = value;
        save->push();
        badge.visible = true;
    }
}

void GameOverUi::addButton(SceneNode& group, platform::TextureAtlas* atlas, const char* image, int place,
                           void (GameOverUi::*choice)()) {
    SceneNode& button = *SceneImages::addImage(group, atlas, image, BUTTON_SPACING * static_cast<float>(place), 0);
    button.tappable = true;
    pulse(button, BUTTON_PULSE_DELAY * (place + 1));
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
    _left = true;
    // The battle's stop may drop the panel's owner: the panel stays whole until the tap is handled.
    const std::shared_ptr<GameOverUi> keep = weak_from_this().lock();
    const std::function<void()> callback = then;
    G::sound()->playFx(AssetsSound::IMPACTFLESH1);
    if (BattleServices::battle)
        BattleServices::battle->stop();
    if (callback)
        callback();
}
