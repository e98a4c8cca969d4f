#pragma once
// The scene that hosts one battle. The battle itself is not in the game yet: for now the scene shows
// nothing and does nothing.
#include "framework/scenes/BaseScene.h"

class BattleScene : public BaseScene {
public:
    void onEnter() override {}
    void onUpdate(double /*time*/) override {}
    void onExit() override {}
};
