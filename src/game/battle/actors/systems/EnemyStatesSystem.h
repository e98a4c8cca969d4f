#pragma once
// The enemies' states: ends the spawn delay ("spawn" to "update" once its time is up), ends the hurt
// state at the next update ("hurt" to "update"), and turns every dead enemy into its death effects
// (blood, gibs or a blast, and one coin effect per coin it was worth) before it removes it.
//
// Runs whether the survivor lives or not. Each update, in this order:
//   updateSpawns  elapsed += time; at elapsed >= targetSeconds the machine changes to "update";
//   updateHurts   every hurt enemy back to "update", before the behaviour systems of the same frame;
//   updateDeads   at the body's position P, with the body's velocity reversed as direction V:
//                 an exploder: BigMarthaBloodSplat, MarthaExplosionEffect and two RandomMarthaGibEffect;
//                 any other: BigBloodSplat, BloodExplosion and randomMinMax(1, 3) RandomGibEffect;
//                 then `gold` CoinEffects, each at x + randomMinMax(-4, 4), y + randomMinMax(0, 8) (x drawn
//                 first); then the entity is destroyed. After a frame with deaths the "Gib" sound plays,
//                 unless it played less than 500 ms before, by the runtime's millisecond clock.
// A spawning enemy's elapsed time is set to 0 when it joins the spawning list.
#include "framework/entities/System.h"

class NodeList;
class Node;

class EnemyStatesSystem : public System {
public:
    static constexpr int GIB_SOUND_INTERVAL_MS = 500;

    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

    // The millisecond clock's value when the gib sound last played.
    int lastGivTime = 0;

private:
    void updateSpawns(double time);
    void updateHurts();
    void updateDeads();
    void onSpawningAdded(Node* node);

    NodeList* _spawning = nullptr;
    NodeList* _hurt = nullptr;
    NodeList* _dead = nullptr;
};
