#pragma once
// The game-over panel that ends a battle: lost when the survivor died, won (isWinner) after the last wave.
//
// Made with its parent, the battle's interface root: its own node (taking taps for itself and its
// children) joins the parent at once, empty until start(). The creator sets isWinner, onQuit and onReplay
// before the player can tap.
//
// start(), once: the menu music replaces the battle's, the survivor counts as dead (so the enemies and the
// speech bubble stop), a pause overlay still open closes, the actor space and the heads-up space are
// hidden (they keep their activity), and
// the panel shows its background ("Container" or "GameCompleteContainer" of "AtlasGameOver"), over the
// battle's numbers in digits (the wave, kills, rounds without damage, pickups and the rating
//     (8 × wave + kills + 5 × rounds without damage + pickups) × 10),
// the "NewHighScore" badge (shown only for a new high score) and the Quit and New Game buttons; the badge
// and the buttons pulse for as long as they exist. A rating above the profile's high score becomes the high
// score. Then the whole save record (the coins of the battle with it, and the new high score) is pushed to
// the store at once, once, new high score or not.
//
// Quit and New Game work once, and only one of them: the tap sound, the battle stopped
// (BattleServices::battle), then onQuit or onReplay. The battle's stop takes the panel's node out of the
// scene with the interface root; the panel object stays whole until the tap is handled.
//
// Made with std::make_shared (a tap keeps the panel alive through the battle's stop). When the panel goes,
// its nodes go with it (and their pulses end).
#include <functional>
#include <memory>

#include "platform/scene/SceneNode.h"

namespace platform {
class TextureAtlas;
}

class GameOverUi : public std::enable_shared_from_this<GameOverUi> {
public:
    // Node names: the panel's own node, the holder of its numbers, the numbers in their order (the wave,
    // kills, rounds without damage, pickups and the rating) and the button group.
    static constexpr const char* ROOT = "GameOverUi";
    static constexpr const char* NUMBERS = "Numbers";
    static constexpr const char* NUMBER_NAMES[] = {"Wave", "Kills", "NoDamageRounds", "Pickups", "Rating"};
    static constexpr const char* BUTTONS = "Buttons";

    explicit GameOverUi(platform::SceneNode& parent);
    ~GameOverUi();
    GameOverUi(const GameOverUi&) = delete;
    GameOverUi& operator=(const GameOverUi&) = delete;

    // (8 × wave + kills + 5 × noDamageRounds + pickups) × 10.
    static int rating(int wave, int kills, int noDamageRounds, int pickups);

    void start();

    platform::SceneNode& root() const { return *_root; }

    std::function<void()> onQuit;
    std::function<void()> onReplay;
    bool isWinner = false;

private:
    void addButton(platform::SceneNode& group, platform::TextureAtlas* atlas, const char* image, int place,
                   void (GameOverUi::*choice)());
    void onQuitTapped();
    void onNewGameTapped();
    // The tap sound, the battle stopped, then the callback; once for both buttons together.
    void leave(const std::function<void()>& then);

    platform::SceneNodePtr _root;
    bool _started = false;
    bool _left = false;
};
