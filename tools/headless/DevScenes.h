#pragma once
// Development scenes of the headless harness: screens the game has no road to yet, shown in place of the
// main menu (--scene NAME) so that they can be looked at, captured and compared.
//
//   survivor  the battle's floor with a survivor built by the player builder at the level's centre, the
//             pistol in its hands, turned up and to the right; the game camera on it.
//   pickups   the survivor scene with the eight pickups in a ring around the survivor.
//   road      the survivor in an actor space with the systems of its road (bodies, views, steering,
//             targeting, turning, the weapon, the camera) and a stationary target dummy at (640, 250):
//             taps and drags steer it, and it aims, fires the pistol at its rate and reloads.
//   gameover  the lost game-over panel of a battle that ended in wave 6 (73 kills, 2 rounds without
//             damage, 4 pickups, 120 coins), whose rating of 1350 is a new high score of a fresh profile:
//             the badge shows and the save record is written.
//   won       the won game-over panel of a battle through all 20 waves (412 kills, 9 rounds without
//             damage, 17 pickups, 2400 coins), rating 6340, a new high score of a fresh profile.
//   enemies   the seven enemy kinds in a ring round a survivor, each facing it, every other one hurt so
//             that its health bar shows.
//   hud       the same survivor under the heads-up display of a battle in its first wave: two of three
//             hearts, 1250 coins, the pistol and its rounds, a speed badge. Its pause button opens the
//             pause overlay (a tap at the button's place: 16, 16 on the 480 by 320 screen).
//   shop      the upgrade shop over that battle, with 1250 coins and four upgrades bought; closing it is
//             not on offer, so the save record is never written.
//
// A scene is one row of devScenes(): its name, a line for the usage, and its maker.
#include <memory>
#include <string_view>
#include <vector>

class BaseScene;

namespace headless {

struct DevScene {
    std::string_view name;
    std::string_view help;
    std::shared_ptr<BaseScene> (*make)();
};

const std::vector<DevScene>& devScenes();
// The scene of that name, or nullptr.
const DevScene* findDevScene(std::string_view name);

}  // namespace headless
