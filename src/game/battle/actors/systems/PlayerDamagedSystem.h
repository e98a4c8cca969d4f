#pragma once
// The survivor's damage: handles the battle's PlayerDamagedMessage, one a frame as the message buffer
// hands them out. While the survivor lives, a message takes its damage off the survivor's health, flashes
// the screen red at the game camera's centre and notes that the survivor was hit this wave. A survivor
// that keeps some health cries out ("PlayerHurtSound"). At 0 health or below it dies: a lifetime of 0 s
// takes it out of the battle at the lifetime system's next update, "PlayerDeadSound" plays, isAlive turns
// false (every later message is ignored), and the lost game-over panel is made at once under the battle's
// interface root, with Quit opening the main menu and New Game a new battle; a 2 s timer of the tweening
// library, which a pause does not hold, starts the panel. The panel and its timer go with the system.
//
// A message is dropped when its survivor is missing, is not the current one (ActorServices::player: a
// survivor of an ended wave, which is let go when the next one is built), has left the actor engine or
// has no health.
//
// Its two flags are read across the battle:
//   isAlive              the survivor lives; false until the system is added (each battle's start), false
//                        again at the survivor's death, after the last wave and when a game-over panel
//                        starts. The enemy behaviours and the speech bubble stop while it is false.
//   hasTakenRoundDamage  the survivor was hit during the current wave; the battle reads and clears it at
//                        its start and when the next wave starts.
// Tests reset both through GTestAccess::resetAll().
#include <memory>

#include "framework/entities/System.h"
#include "game/battle/actors/systems/BattleMessageProcessor.h"

class GameOverUi;
class PlayerDamagedMessage;

class PlayerDamagedSystem : public System {
public:
    static inline bool isAlive = false;
    static inline bool hasTakenRoundDamage = false;

    // Seconds from the survivor's death to the start of the lost panel.
    static constexpr double GAME_OVER_DELAY = 2;

    PlayerDamagedSystem();
    ~PlayerDamagedSystem() override;

    void addToEngine(EntityEngine* engine) override;

private:
    void onPlayerDamaged(PlayerDamagedMessage* message);
    void openGameOver();

    BattleMessageProcessor _processor;
    std::shared_ptr<GameOverUi> _gameOver;
};
