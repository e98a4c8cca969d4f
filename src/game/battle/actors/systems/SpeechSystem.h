#pragma once
// Keeps speech bubbles (DisplayCom with SpeechCom) on the survivor: every update each bubble's node is
// moved to the survivor's body position; the bubble's own children lift the text above the head.
// Nothing moves while the survivor is dead (PlayerDamagedSystem::isAlive false) or while there is no
// survivor with a body.
#include "framework/entities/System.h"

class NodeList;

class SpeechSystem : public System {
public:
    void addToEngine(EntityEngine* engine) override;
    void update(double time) override;

private:
    struct SNode;
    NodeList* _nodes = nullptr;
};
