#pragma once
// The running battle's registry: what the battle context made for the battle, reached by the systems,
// the heads-up display, the pause overlay, the shop and the game-over panel.
//
// The accessors give what the battle context set (only it writes them; tests through GTestAccess):
//   messages()    the battle's message queue over the shared pool; systems register their processors
//                 and enqueue the battle's messages, one is handled per frame after both spaces;
//   uiModel()     the heads-up model, written by the systems and read by the heads-up display;
//   actorSpace()  the actor space, none once the battle has stopped;
//   uiSpace()     the heads-up space, none once the battle has stopped;
//   subScenes()   the battle's own scene manager for its overlays, none once the battle has stopped;
//   waves()       the wave director.
// Everything they point at belongs to the battle context, which clears an entry before the object goes.
// The open fields are the battle's counters, shown and rated by the game-over panel, and the running
// battle itself. Before a battle every entry is none and every counter 0.
class AbstractSpace;
class BattleContext;
class MessageBuffer;
class SceneManager;
class UiModel;
class WaveManager;

namespace headless {
class DevBattle;
}

class BattleServices {
public:
    static MessageBuffer* messages() { return _messages; }
    static UiModel* uiModel() { return _uiModel; }
    static AbstractSpace* actorSpace() { return _actorSpace; }
    static AbstractSpace* uiSpace() { return _uiSpace; }
    static SceneManager* subScenes() { return _subScenes; }
    static WaveManager* waves() { return _waves; }

    // The running battle; the game-over panel stops it before it changes scene.
    static inline BattleContext* battle = nullptr;
    // Enemies killed, waves finished without damage to the player and pickups collected in this battle.
    static inline int kills = 0;
    static inline int noDamageRounds = 0;
    static inline int pickups = 0;

private:
    friend class BattleContext;
    friend class GTestAccess;
    // The headless harness's development scenes of the battle's screens fill the registry as a battle does.
    friend class headless::DevBattle;

    static inline MessageBuffer* _messages = nullptr;
    static inline UiModel* _uiModel = nullptr;
    static inline AbstractSpace* _actorSpace = nullptr;
    static inline AbstractSpace* _uiSpace = nullptr;
    static inline SceneManager* _subScenes = nullptr;
    static inline WaveManager* _waves = nullptr;
};
