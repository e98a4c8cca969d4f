#pragma once
// The battle as the harness reads it, for an automatic player, the captures and bug reports. Reading
// changes nothing and draws no random value.
//
//     headless::BattleState state = headless::readBattle();
//     if (state.screen == headless::Screen::Wave && state.survivor) {
//         float px, py;
//         if (headless::levelToWindow(state.survivor->x + 100, state.survivor->y, px, py))
//             run.runtime().pointerDown(px, py);  // the survivor walks there
//     }
//     const headless::Target* fight = state.target("btn_fight");  // window pixels of the shop's Fight
//
// What is up (screen) follows the application's scene and the battle's: the main menu, the gallery, a
// wave (the world runs or waits for its wave's end), the pause overlay, the shop, the lost panel (once
// started; during its 2 s the wave screen stays), the won panel. The targets are the buttons that the
// screen up offers, with their window pixels (where a tap lands on them); the actors are the actor
// engine's entities in the engine's order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Entity;

namespace headless {

enum class Screen { None, Menu, Gallery, Wave, Paused, Shop, Lost, Won };

std::string_view screenName(Screen screen);

// A button of the screen up: its node's name and where it lies in window pixels.
struct Target {
    std::string name;
    float x = 0;
    float y = 0;
};

// One entity of the actor engine.
struct Actor {
    enum class Role { Survivor, Enemy, Pickup, Projectile, Explosion, Other };
    Role role = Role::Other;
    // The enemy kind ("Zombie", "Spore", ...), the pickup's gift ("health", "Rifle", "nuke", ...), the
    // projectile's type ("bullet", "buck"); empty otherwise.
    std::string kind;
    bool hasBody = false;
    double x = 0, y = 0, vx = 0, vy = 0, radius = 0;  // level units; the body's, when it has one
    int health = 0, maxHealth = 0;                    // 0 and 0 without health
    // The enemy's state ("spawn", "update", "hurt", "dead"); the survivor's weapon state.
    std::string state;
};

std::string_view roleName(Actor::Role role);

struct Survivor {
    double x = 0, y = 0;
    int health = 0, maxHealth = 0;
    std::string weapon;  // "Pistol", "Rifle", "Shotgun"
    int rounds = 0;
    int magazine = 0;
    bool speedPowerup = false, turboPowerup = false;
};

struct BattleState {
    Screen screen = Screen::None;
    // The wave director (0 of 0 outside a battle).
    int wave = 0;
    int endWave = 0;
    bool spawning = false;
    // The battle's counters and the profile's coins.
    int kills = 0;
    int noDamageRounds = 0;
    int pickups = 0;
    int money = 0;
    int highScore = 0;
    int randomCursor = 0;
    // The shop's own coins while it is open.
    int shopMoney = 0;
    std::optional<Survivor> survivor;
    std::vector<Actor> actors;
    std::vector<Target> targets;

    const Target* target(std::string_view name) const;
    // The actors of one role, in engine order.
    std::vector<const Actor*> of(Actor::Role role) const;
};

BattleState readBattle();

// Where a level point lies in window pixels through the game camera (the point a touch must press for
// the survivor to walk there). False outside a battle.
bool levelToWindow(double x, double y, float& px, float& py);

// The dump of the battle: the state above with every entity's components by class name and their key
// fields (JSON).
std::string dumpBattle();
// A digest of the battle's state: the screen, the wave, the counters, the coins, the random cursor and
// every entity's components and their key fields (positions to a hundredth of a unit); two runs that
// play the same battle give the same digest.
std::uint64_t hashBattle();

}  // namespace headless
