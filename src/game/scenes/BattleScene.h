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

    void onEnter() override;
    void onUpdate(double time) override;
    void onExit() override;

    // The battle: none before onEnter().
    BattleContext* context() const { return _context.get(); }

private:
    std::unique_ptr<BattleContext> _context;
};
