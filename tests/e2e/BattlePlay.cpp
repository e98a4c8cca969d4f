/*
 * Plays the game by script: named buttons and the survivor's surroundings are read from a battle
 * snapshot, turned into window pixels and queued as pointer presses, which the next frame
 * delivers. A snapshot goes stale once frames run, so tapping first waits, then reads the state
 * again. Steering queues its tap without running a frame; the loop around it does that. The data
 * folder belongs to the object and outlasts each run, which is what lets a restart find the
 * earlier save.
 */
#include "BattlePlay.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "E2e.h"
#include "framework/scenes/ScreenTaps.h"
#include "game/battle/BattleServices.h"
#include "game/battle/waves/WaveManager.h"
#include "game/persistance/SaveGameRepository.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine2D.h"
#include "platform/store/LocalStore.h"
#include "support/EnemyDeaths.h"
#include "support/MemorySaveStore.h"

namespace e2e {

namespace {
constexpr int STEER_EVERY = 16;  // frames
constexpr double LOOK_AHEAD = 120;
constexpr double LEVEL_W = 960;
constexpr double LEVEL_H = 640;
constexpr double MARGIN = 40;
}  // namespace

Game::Game(int seed, int width, int height) : _settings{width, height, seed, bakedDataFolder()} {
    support::useDataHome(_home.path);
    _run = std::make_unique<headless::HeadlessRun>(_settings);
}

void Game::restart() {
    // Ends the old run before the new one is built; assigning directly would have both alive at
    // once.
    _run.reset();
    _steps = 0;
    _run = std::make_unique<headless::HeadlessRun>(_settings);
}

Game::~Game() {
    _run.reset();
}

void Game::tapPixel(float x, float y) {
    _run->runtime().pointerDown(x, y);
    _run->runtime().pointerUp(x, y);
    _run->frames(1);
}

void Game::awaitTaps(std::string_view target) {
    const headless::BattleState now = state();
    const headless::Target* found = now.target(target);
    if (!found)
        return;
    // The place is fixed here, so a button that moves during the wait is still probed at its old
    // spot.
    const float x = found->x;
    const float y = found->y;
    platform::Engine2D& engine = _run->runtime().engine();
    until(
        [&] {
            // Nothing under the point also ends the wait, and so does the time limit, so returning
            // does not prove that a tap will be taken.
            const std::optional<platform::Engine2D::Hit> hit = engine.hitTest(x, y);
            return !hit || !platform::Engine2D::tapsHeld(*hit->node);
        },
        ScreenTaps::OPENING_HOLD_MS + 100);
}

bool Game::tap(std::string_view target) {
    awaitTaps(target);
    const headless::BattleState now = state();
    const headless::Target* found = now.target(target);
    if (!found)
        return false;
    tapPixel(found->x, found->y);
    return true;
}

bool Game::doubleTap(std::string_view target) {
    awaitTaps(target);
    const headless::BattleState now = state();
    const headless::Target* found = now.target(target);
    if (!found)
        return false;
    for (int i = 0; i < 2; ++i) {
        _run->runtime().pointerDown(found->x, found->y);
        _run->runtime().pointerUp(found->x, found->y);
    }
    _run->frames(1);
    return true;
}

void Game::play() {
    // The buttons scale in during the menu's first second.
    until([&] { return screen() == headless::Screen::Menu; }, 8000);
    _run->runtime().advanceTime(1500);
    tap("ButtonPlay");
}

bool Game::until(const std::function<bool()>& condition, int maxMs) {
    return _run->until(condition, maxMs);
}

void Game::steer() {
    const headless::BattleState now = state();
    if (!now.survivor)
        return;
    const double x = now.survivor->x;
    const double y = now.survivor->y;
    // Away from the enemies, the nearer the more, and from the walls; a pull to the centre keeps room.
    double fx = 0;
    double fy = 0;
    for (const headless::Actor* enemy : now.of(headless::Actor::Role::Enemy)) {
        const double dx = x - enemy->x;
        const double dy = y - enemy->y;
        // Each push is about 1/distance: an enemy 100 units to the left adds about 0.01 to fx, one
        // at 50 units about 0.02. The added 1 avoids dividing by zero when both stand on the same
        // spot.
        const double d2 = dx * dx + dy * dy + 1;
        fx += dx / d2;
        fy += dy / d2;
    }
    auto wall = [](double d) { return 1.0 / std::max(20.0, d); };
    fx += 2 * (wall(x) - wall(LEVEL_W - x)) + (LEVEL_W / 2 - x) * 1e-5;
    fy += 2 * (wall(y) - wall(LEVEL_H - y)) + (LEVEL_H / 2 - y) * 1e-5;
    // If all forces cancel, the tiny term keeps the division defined and the tap falls on the
    // survivor's own place.
    const double length = std::hypot(fx, fy) + 1e-12;
    const double ux = fx / length;
    const double uy = fy / length;
    // Turns the direction by about 26 degrees, nearly keeping its length: heading (1, 0) gives a
    // spot 108 units along x and 52.8 along y.
    const double tx = std::clamp(x + LOOK_AHEAD * (ux * 0.9 - uy * 0.44), MARGIN, LEVEL_W - MARGIN);
    const double ty = std::clamp(y + LOOK_AHEAD * (uy * 0.9 + ux * 0.44), MARGIN, LEVEL_H - MARGIN);
    float px = 0;
    float py = 0;
    if (!headless::levelToWindow(tx, ty, px, py))
        return;
    // Never on the heads-up bars (the pause button, the weapon box).
    const float w = static_cast<float>(_run->runtime().stage().stageWidth());
    const float h = static_cast<float>(_run->runtime().stage().stageHeight());
    px = std::clamp(px, 0.07f * w, 0.93f * w);
    py = std::clamp(py, 0.13f * h, 0.87f * h);
    _run->runtime().pointerDown(px, py);
    _run->runtime().pointerUp(px, py);
}

bool Game::steerUntil(headless::Screen wanted, int maxMs) {
    // Counts only this loop's own frames; those that tapping Fight runs while waiting come on top
    // of maxMs.
    for (int t = 0; t <= maxMs; t += headless::HeadlessRun::FRAME_MS) {
        const headless::Screen now = screen();
        if (now == wanted)
            return true;
        if (now == headless::Screen::Lost || now == headless::Screen::Won)
            return false;
        if (now == headless::Screen::Shop && _steps % STEER_EVERY == 0)
            tap("btn_fight");
        if (now == headless::Screen::Wave && _steps % STEER_EVERY == 0)
            steer();
        ++_steps;
        _run->frames(1);
    }
    return screen() == wanted;
}

bool Game::killUntilWaveEnds(int maxMs) {
    return until(
        [&] {
            // True also when the screen has left the wave or no wave manager exists, so callers
            // must check the screen themselves.
            const WaveManager* waves = BattleServices::waves();
            if (screen() != headless::Screen::Wave || !waves || !waves->data().isSpawningEnemies)
                return true;
            killEveryEnemy();
            return false;
        },
        maxMs);
}

std::optional<ProfileData> Game::storedProfile() const {
    const auto bytes = platform::LocalStore::getLocal(Constants::SHARED_OBJECT_PATH).read(SaveGameRepository::KEY);
    if (!bytes)
        return std::nullopt;
    // Loading goes through a copy in memory, so whatever the repository writes or renames while
    // reading cannot touch the record on disk.
    MemorySaveStore store;
    store.values[SaveGameRepository::KEY] = *bytes;
    SaveGameRepository stored(&store);
    stored.init();
    if (!stored.damagedKey().empty())
        return std::nullopt;
    stored.selectProfile(0);
    return *stored.profile();
}

}  // namespace e2e
