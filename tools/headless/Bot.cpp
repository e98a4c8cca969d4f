#include "Bot.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include "G.h"
#include "HeadlessRun.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/gameover/GameOverUi.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
#include "game/upgrades/UpgradeDataFactory.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Stage.h"

namespace headless {

namespace {

const double LEVEL_W = ActorConstants::LEVEL_BOUNDS.width;
const double LEVEL_H = ActorConstants::LEVEL_BOUNDS.height;
constexpr double PI = 3.14159265358979323846;

// The menu's buttons scale in during its first second; panels and the shop get the same grace.
constexpr int SETTLE_MS = 1500;
constexpr int RETRY_MS = 500;
constexpr int SHOP_TAP_MS = 100;

// Steering: the headings weighed, the moments ahead at which the survivor's and the enemies' places are
// foreseen, and what the cost of a heading is made of (found by playing many seeds).
constexpr int HEADINGS = 24;
constexpr double HORIZONS[] = {0.25, 0.55, 0.9};  // seconds ahead
constexpr double SURVIVOR_SPEED = 200;  // units per second, a little under the survivor's own
constexpr double TAP_AHEAD = 70;        // units: well past the walk's slowing distance
constexpr double WALL_MARGIN = 200;     // nearer a wall than this costs, the more the nearer
constexpr double CENTRE_PULL = 0.2;     // per unit from the level's centre
constexpr double BITE_MARGIN = 14;      // units added to an enemy's reach before it counts as a hit
constexpr double LETHAL = 30000;        // a foreseen hit, the sooner the dearer
constexpr double ORBIT_RADIUS = 200;    // the circle about the centre that the survivor goes round
constexpr double ORBIT_WEIGHT = 15000;  // for heading along it
constexpr double PICKUP_CLEARANCE = 70; // pickups count only on a way that keeps enemies this far

struct Threat {
    double x, y, speed, radius, safe, weight;
    double reach;  // centre to centre, where its bite or blast lands
};

// How much closer the enemy's edge may come before it counts, and how much it counts, by kind.
Threat threatOf(const Actor& enemy) {
    const bool explodes = enemy.kind.find("FatMartha") != std::string::npos;
    const bool spawner = enemy.kind == "Spore";
    const double moving = std::hypot(enemy.vx, enemy.vy);
    const bool dead = enemy.state == "dead";
    const double speed = spawner || dead ? 0 : std::max(moving, enemy.state == "spawn" ? 40.0 : 45.0);
    const bool heavy = enemy.kind.find("Brute") != std::string::npos;
    // An exploder's blast (up to 100 units) hurts beyond its inner part; it goes off when it dies too.
    const double reach = explodes ? (dead ? 105 : 105) : heavy ? 45 : spawner ? enemy.radius + 20 : 32;
    return {enemy.x, enemy.y, speed, enemy.radius, explodes ? 130.0 : 95.0, explodes ? 1.6 : 1.0, reach};
}

// What a pickup is worth walking to.
double worthOf(const Actor& pickup, const Survivor& survivor) {
    if (pickup.kind == "nuke")
        return 30;
    if (pickup.kind == "health")
        return survivor.health < survivor.maxHealth ? 30 : 4;
    if (pickup.kind == "Rifle" || pickup.kind == "Shotgun")
        return 16;
    if (pickup.kind == "Pistol")
        return 5;
    if (pickup.kind == "speed" || pickup.kind == "turbo")
        return 14;
    return 9;  // coins
}

double wallCost(double x, double y) {
    double cost = 0;
    for (double margin : {x, LEVEL_W - x, y, LEVEL_H - y}) {
        if (margin < WALL_MARGIN)
            cost += (WALL_MARGIN - margin) * (WALL_MARGIN - margin) * 3;
    }
    return cost;
}

}  // namespace

Bot::Bot(HeadlessRun& run, int seed, int games) : _run(run), _seed(seed), _games(games) {}

std::string Bot::line(int game, int seed, const BattleState& state, int ms) {
    std::ostringstream text;
    text << "bot game " << game << " seed " << seed << " wave " << state.wave << " "
         << (state.screen == Screen::Won ? "won" : "lost") << " rating "
         << GameOverUi::rating(state.wave, state.kills, state.noDamageRounds, state.pickups) << " kills "
         << state.kills << " coins " << state.money << " ms " << ms;
    return text.str();
}

void Bot::tap(float x, float y) {
    _run.runtime().pointerDown(x, y);
    _run.runtime().pointerUp(x, y);
    _lastTap = _run.runtime().getTimer();
}

bool Bot::tapTarget(const BattleState& state, std::string_view name) {
    const Target* target = state.target(name);
    if (!target)
        return false;
    tap(target->x, target->y);
    return true;
}

void Bot::act(std::ostream& out) {
    if (_finished || _frame++ % LOOK_EVERY != 0)
        return;
    const BattleState state = readBattle();
    const int now = _run.runtime().getTimer();
    if (state.screen != _screen) {
        _screen = state.screen;
        _screenSince = now;
        onScreenChanged(state);
        if (state.screen == Screen::Lost || state.screen == Screen::Won) {
            ++_gamesPlayed;
            out << line(_gamesPlayed, _seed, state, now) << "\n" << std::flush;
        }
    }
    const bool settled = now - _screenSince >= SETTLE_MS && now - _lastTap >= RETRY_MS;
    switch (state.screen) {
        case Screen::Menu:
            if (_gamesPlayed >= _games)
                _finished = true;
            else if (settled)
                tapTarget(state, "ButtonPlay");
            break;
        case Screen::Gallery:
            if (settled)
                tapTarget(state, "ButtonDone");
            break;
        case Screen::Wave:
            steer(state);
            break;
        case Screen::Shop:
            shop(state);
            break;
        case Screen::Lost:
        case Screen::Won:
            if (settled)
                tapTarget(state, _gamesPlayed < _games ? "ButtonNewGame" : "ButtonQuit");
            break;
        case Screen::Paused:
        case Screen::None:
            break;
    }
}

void Bot::onScreenChanged(const BattleState& state) {
    if (state.screen == Screen::Wave) {
        _moving = false;
    }
    if (state.screen != Screen::Shop)
        return;
    // The shop starts from the profile's bought flags.
    const ProfileData* profile = G::save() ? G::save()->profile() : nullptr;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 8; ++col) {
            _bought[row][col] = profile && row < static_cast<int>(profile->unlocks.size()) &&
                                col < static_cast<int>(profile->unlocks[row].size()) && profile->unlocks[row][col];
            _skipped[row][col] = false;
        }
    }
    _pendingRow = -1;
    _pendingCol = -1;
    _fought = false;
}

void Bot::shop(const BattleState& state) {
    const int now = _run.runtime().getTimer();
    if (now - _screenSince < SETTLE_MS / 3 || now - _lastTap < SHOP_TAP_MS)
        return;
    if (_pendingRow >= 0) {
        // The cell is selected: Buy shows when the shop agrees that it can be bought.
        if (tapTarget(state, "btn_buy"))
            _bought[_pendingRow][_pendingCol] = true;
        else
            _skipped[_pendingRow][_pendingCol] = true;
        _pendingRow = -1;
        return;
    }
    if (!_fought) {
        for (int row = 0; row < 3; ++row) {
            const auto prices = UpgradeDataFactory::createRowData(row);
            int col = 0;
            while (col < 8 && _bought[row][col])
                ++col;
            if (col == 8 || _skipped[row][col] || prices[col].price > state.shopMoney)
                continue;
            if (tapTarget(state, "upgrade_" + std::to_string(row) + "_" + std::to_string(col))) {
                _pendingRow = row;
                _pendingCol = col;
                return;
            }
        }
    }
    if (!_fought || now - _lastTap >= RETRY_MS)
        _fought = tapTarget(state, "btn_fight") || _fought;
}

void Bot::steer(const BattleState& state) {
    if (!state.survivor)
        return;
    const double sx = state.survivor->x;
    const double sy = state.survivor->y;
    double survivorRadius = 10;
    std::vector<Threat> threats;
    for (const Actor& actor : state.actors) {
        if (actor.role == Actor::Role::Survivor)
            survivorRadius = actor.radius;
        const bool exploder = actor.kind.find("FatMartha") != std::string::npos;
        if (actor.role == Actor::Role::Enemy && actor.hasBody && (actor.state != "dead" || exploder))
            threats.push_back(threatOf(actor));
    }

    // Scores one heading (or standing still): the lower the better.
    auto cost = [&](double dx, double dy, double speed) {
        double total = 0;
        double closest = 1e9;  // the nearest an enemy's edge comes on the way
        for (double t : HORIZONS) {
            const double px = std::clamp(sx + dx * speed * t, survivorRadius, LEVEL_W - survivorRadius);
            const double py = std::clamp(sy + dy * speed * t, survivorRadius, LEVEL_H - survivorRadius);
            for (const Threat& e : threats) {
                // The enemy walks at the survivor; it does not overshoot.
                double ex = e.x;
                double ey = e.y;
                const double gap = std::hypot(px - ex, py - ey);
                const double step = std::min(gap, e.speed * t);
                if (gap > 1e-6) {
                    ex += (px - ex) / gap * step;
                    ey += (py - ey) / gap * step;
                }
                const double apart = std::hypot(px - ex, py - ey);
                const double clearance = apart - e.radius - survivorRadius;
                closest = std::min(closest, clearance);
                if (apart < e.reach + BITE_MARGIN)
                    total += LETHAL * (1 + (e.reach + BITE_MARGIN - apart) / 10) / t;
                if (clearance < e.safe)
                    total += e.weight * (e.safe - clearance) * (e.safe - clearance);
                total += e.weight * 2500 / (std::max(clearance, 0.0) + 40);
            }
            total += wallCost(px, py);
            total += CENTRE_PULL * std::hypot(px - LEVEL_W / 2, py - LEVEL_H / 2);
        }
        // Pickups: the progress made toward the ones worth having, the nearer the more, on a safe way only.
        if (closest < PICKUP_CLEARANCE)
            return total;
        const double px = std::clamp(sx + dx * speed * HORIZONS[1], 0.0, LEVEL_W);
        const double py = std::clamp(sy + dy * speed * HORIZONS[1], 0.0, LEVEL_H);
        for (const Actor& pickup : state.actors) {
            if (pickup.role != Actor::Role::Pickup)
                continue;
            const double before = std::hypot(pickup.x - sx, pickup.y - sy);
            const double after = std::hypot(pickup.x - px, pickup.y - py);
            total -= worthOf(pickup, *state.survivor) * (before - after) / (1 + before / 250);
        }
        return total;
    };

    // The way round: along a circle about the level's centre, in the direction the survivor goes round.
    const double rx = sx - LEVEL_W / 2;
    const double ry = sy - LEVEL_H / 2;
    const double r = std::max(std::hypot(rx, ry), 1.0);
    const double towardOrbit = std::clamp((ORBIT_RADIUS - r) / ORBIT_RADIUS * 2, -1.5, 1.5);
    const double ox = -ry / r * _orbit + rx / r * towardOrbit;
    const double oy = rx / r * _orbit + ry / r * towardOrbit;
    const double orbitHeading = std::atan2(oy, ox);

    double best = cost(0, 0, 0) + ORBIT_WEIGHT;
    double bestHeading = 0;
    bool move = false;
    for (int i = 0; i < HEADINGS; ++i) {
        const double heading = 2 * PI * i / HEADINGS;
        double c = cost(std::cos(heading), std::sin(heading), SURVIVOR_SPEED);
        c -= ORBIT_WEIGHT * std::cos(heading - orbitHeading);
        if (_moving)
            c -= 250 * std::cos(heading - _heading);
        if (c < best) {
            best = c;
            bestHeading = heading;
            move = true;
        }
    }

    // Turned back against the way round: go round the other way from now on.
    if (move && (-ry / r * std::cos(bestHeading) + rx / r * std::sin(bestHeading)) * _orbit < -0.5)
        _orbit = -_orbit;

    // Where the tap must land: ahead on the heading, or on the survivor to stand; never on the display's
    // buttons (pause, weapon), shortening the reach until it clears them.
    const float w = static_cast<float>(_run.runtime().stage().stageWidth());
    const float h = static_cast<float>(_run.runtime().stage().stageHeight());
    const float keepOut = 0.075f * std::max(w, h);
    for (double reach = move ? TAP_AHEAD : 0; reach >= 0; reach -= 15) {
        const double tx = std::clamp(sx + std::cos(bestHeading) * reach, 1.0, LEVEL_W - 1);
        const double ty = std::clamp(sy + std::sin(bestHeading) * reach, 1.0, LEVEL_H - 1);
        float px = 0;
        float py = 0;
        if (!levelToWindow(tx, ty, px, py))
            return;
        bool clear = px >= 1 && py >= 1 && px < w - 1 && py < h - 1;
        for (const Target& button : state.targets)
            clear = clear && std::hypot(px - button.x, py - button.y) > keepOut;
        if (clear) {
            tap(px, py);
            _heading = bestHeading;
            _moving = move && reach > 0;
            return;
        }
    }
}

}  // namespace headless
