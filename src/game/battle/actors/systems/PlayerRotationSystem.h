#pragma once
// Turns the survivor (PlayerCom, BodyCom) towards its heading: every update the body turns by the
// shortest way round, 8 times the remaining angle per second (a zero heading faces +x), and the view's
// rotation model takes the body's rotation.
#include "framework/entities/System.h"

class NodeList;

class PlayerRotationSystem : public System {
public:
    static constexpr double TURN_RATE = 8;  // share of the remaining angle turned per second

    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    struct PlayerNode;
    NodeList* _players = nullptr;
};
