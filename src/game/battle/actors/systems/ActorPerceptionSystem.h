#pragma once
// The targeting pass: measures every enemy against the survivor, picks the target within the weapon's
// range, tests the aiming cone, points the heading and starts attacks and requested reloads.
//   forceReload  a reload request from the heads-up display's weapon box, consumed by this system at its
//                next update with a survivor present (dropped with a full magazine or while reloading);
//                cleared when the system is added.
// Tests reset it through GTestAccess::resetAll().
//
// Every update:
//   1. each enemy (EnemyPerceptionCom, BodyCom, EnemyCom) learns its nearest survivor (the first of
//      equally near ones), the squared distance and the vector to it; with no survivor its player
//      becomes none and the rest keeps its last values;
//   2. for each survivor (PlayerCom, BodyCom, WeaponCom, CameraSourceCom, AmmoCom):
//      - the legal enemies are those whose present squared distance is within the weapon's range;
//      - the target is the legal enemy nearest to where the survivor will be in 0.25 s (body position
//        plus velocity * 0.25); of equally near ones the later in the list;
//      - a pending reload request is cleared, and starts a reload unless the weapon reloads already or
//        its magazine is full;
//      - with a target: the range ring turns red, the survivor's heading points at the target (its
//        present direction), and when the target lies within the cone of half angle
//        (1 - accuracy) * 45 degrees around the body's facing, with rounds left and the weapon neither
//        attacking nor reloading, the weapon attacks; without one the ring is plain.
// A new enemy faces the survivor at once, when there is one.
//
// The vectors kept on the survivor and the enemies are points of the shared pool, taken when they are
// listed and given back when they leave; one scratch point is borrowed per update.
#include <vector>

#include "framework/entities/System.h"

class NodeList;

class ActorPerceptionSystem : public System {
public:
    static inline bool forceReload = false;

    static constexpr double PREDICTION_SECONDS = 0.25;
    static constexpr double CONE_DEGREES = 45;  // half angle of the cone at accuracy 0

    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    struct PlayerNode;
    struct EnemyNode;

    void onPlayerAdded(PlayerNode* node);
    void onPlayerRemoved(PlayerNode* node);
    void onEnemyAdded(EnemyNode* node);
    void onEnemyRemoved(EnemyNode* node);
    void perceivePlayers();
    void target(PlayerNode& player);

    // The enemies within range of the survivor being looked at, refilled for each survivor.
    static inline std::vector<EnemyNode*> _legalEnemyCache;

    NodeList* _players = nullptr;
    NodeList* _enemies = nullptr;
};
