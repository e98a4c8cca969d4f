#pragma once
// What the battle's end-to-end tests share: the game started from a fresh data home with a seed, taps at
// window pixels through the runtime's event queue (the real tap path), the buttons of the screen up as the
// harness reads them (headless::readBattle), and a simple scripted tapper for the waves.
//
//     e2e::Game game(/*seed*/ 0);
//     game.play();                                   // the main menu's Play, once the menu takes taps
//     game.steerUntil(headless::Screen::Shop, 60000); // the tapper walks the survivor through the wave
//     game.tap("btn_buy");
//
// The tapper steers the survivor every quarter of a second: it taps a spot 120 units ahead in the
// direction away from the enemies (the nearer the more they count) and the level's walls, turned a
// little to the side so that it circles rather than backing into a corner. It never taps the heads-up
// display's bars.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "BattleState.h"
#include "HeadlessRun.h"
#include "game/persistance/ProfileData.h"
#include "support/TempFolder.h"

namespace e2e {

class Game {
public:
    explicit Game(int seed = 0, int width = 960, int height = 640);
    ~Game();

    headless::HeadlessRun& run() { return *_run; }
    // Closes the game and starts it again on the same data folder, as a player's next start would.
    void restart();
    headless::BattleState state() const { return headless::readBattle(); }
    headless::Screen screen() const { return state().screen; }

    // A pointer press and release at a window pixel, then one frame.
    void tapPixel(float x, float y);
    // A tap on the named button of the screen up; false (and no tap) when the screen offers none. Like a
    // player's, the tap comes once the button takes taps: after the first quarter second of its screen.
    bool tap(std::string_view target);
    // Two taps on the named button within one frame, once it takes taps.
    bool doubleTap(std::string_view target);
    // Frames until the named button takes taps (a screen's buttons take none in its first quarter second).
    void awaitTaps(std::string_view target);
    // Frames until the main menu takes taps, then a tap on Play.
    void play();

    void frames(int count) { _run->frames(count); }
    // Frames until the condition holds; false when it did not within maxMs.
    bool until(const std::function<bool()>& condition, int maxMs);
    bool untilScreen(headless::Screen screen, int maxMs) {
        return until([&] { return this->screen() == screen; }, maxMs);
    }
    // The tapper steers the survivor through the waves until the screen is `screen` (true), or the battle
    // ends on another panel or maxMs pass (false). The shop is passed with Fight unless it is awaited.
    bool steerUntil(headless::Screen screen, int maxMs);
    // One step of the tapper: a tap where the survivor should go next.
    void steer();
    // Through the test seam: every enemy in the actor engine that is not dead yet is switched to "dead",
    // frame after frame, until the director has seen the wave's end (its report follows 2 s later), the
    // screen is no longer the wave, or maxMs pass.
    bool killUntilWaveEnds(int maxMs);

    // The save record on disk, read as the next start of the game would read it; none when it is missing
    // or could not be used.
    std::optional<ProfileData> storedProfile() const;

private:
    support::TempFolder _home;
    headless::RunSettings _settings;
    std::unique_ptr<headless::HeadlessRun> _run;
    int _steps = 0;
};

}  // namespace e2e
