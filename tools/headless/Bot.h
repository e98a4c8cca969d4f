#pragma once
// The automatic player of the headless harness, for tests, soak runs and bug reports. It reads the game
// (headless::readBattle: the screen up, the survivor, the enemies, the pickups, the buttons) and acts only
// by taps at window pixels, through the runtime's event queue as a player's touches go:
//   - on the main menu it taps Play (while battles are left to play), in the gallery Done;
//   - in a wave it taps, a few times a second, where the survivor should walk: of a ring of headings
//     (and standing still) the one whose next second keeps it out of the enemies' reach (their bites,
//     an exploder's blast) and far from them, off the walls, going round a circle about the floor's
//     middle (turning the other way round when it must), and toward the pickups worth having when the
//     way there is safe; keeping its heading counts a little, so it does not dither;
//   - in the shop it buys, row after row (pistol, rifle, shotgun), each row's next upgrade while the
//     coins reach it, then taps Fight;
//   - on the won or lost panel it prints one line and taps New Game, or Quit after the last battle;
//   - it leaves the pause overlay alone (a pause is somebody else's tap).
// The line: `bot game G seed S wave W won|lost rating R kills K coins C ms T` (T: the program's clock
// when the panel came up). Everything it does follows from what it reads, so the same seed and options
// give the same battles and the same lines.
#include <array>
#include <iosfwd>
#include <string>

#include "BattleState.h"

namespace headless {

class HeadlessRun;

class Bot {
public:
    // How often the bot looks at the game, in frames.
    static constexpr int LOOK_EVERY = 3;

    Bot(HeadlessRun& run, int seed, int games);

    // Looks at the game and taps if it wants to; called before each frame. Lines go to `out`.
    void act(std::ostream& out);
    // True once the last battle's panel has been left by Quit and the main menu is up.
    bool finished() const { return _finished; }
    int gamesPlayed() const { return _gamesPlayed; }
    // What the bot has bought by the shop's grid (row, column), as far as it knows: the profile's flags
    // when the shop opened and its own buys since.
    const std::array<std::array<bool, 8>, 3>& bought() const { return _bought; }

    // The line printed at a battle's end.
    static std::string line(int game, int seed, const BattleState& state, int ms);

private:
    void tap(float x, float y);
    bool tapTarget(const BattleState& state, std::string_view name);
    void onScreenChanged(const BattleState& state);
    void steer(const BattleState& state);
    void shop(const BattleState& state);

    HeadlessRun& _run;
    int _seed;
    int _games;
    int _gamesPlayed = 0;
    bool _finished = false;
    int _frame = 0;
    Screen _screen = Screen::None;
    int _screenSince = 0;  // ms
    int _lastTap = -100000;  // ms
    double _heading = 0;     // radians, the last heading chosen
    bool _moving = false;
    double _orbit = 1;  // going round clockwise (1) or the other way (-1)
    // The shop's visit: what is bought, what it could not buy, the cell selected to buy next.
    std::array<std::array<bool, 8>, 3> _bought{};
    std::array<std::array<bool, 8>, 3> _skipped{};
    int _pendingRow = -1;
    int _pendingCol = -1;
    bool _fought = false;
};

}  // namespace headless
