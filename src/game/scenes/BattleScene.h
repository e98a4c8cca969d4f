#pragma once
// The scene that hosts one battle: entering it builds a battle context on the scene's root and starts
// it, every frame hands the context the frame time, and leaving it stops the battle (which does nothing
// when a game-over panel has stopped it already, before it opened the next scene).
#include <memory>

#include "framework/scenes/BaseScene.h"

class BattleContext;

class BattleScene : public BaseScene {
public:
    BattleScene();
    ~BattleScene() override;

    // The battle is no screen of buttons: its heads-up display takes taps from the first frame, while the
    // shop and the panels that the battle opens hold their own.
    bool holdsOpeningTaps() const override { return false; }

    void onEnter() override;
    void onUpdate(double time) override;
    void onExit() override;

    // The battle: none before onEnter().
    BattleContext* context() const { return _context.get(); }

private:
    std::unique_ptr<BattleContext> _context;
};
