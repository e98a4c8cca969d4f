/*
 * Passes the scene's enter, frame and exit calls on to a BattleContext; onExit() stops it but
 * keeps the object, so context() still returns it.
 */
#include "game/scenes/BattleScene.h"

#include "game/battle/BattleContext.h"

BattleScene::BattleScene() = default;
BattleScene::~BattleScene() = default;

void BattleScene::onEnter() {
    _context = std::make_unique<BattleContext>(root());
    _context->start();
    BaseScene::onEnter();
}

void BattleScene::onUpdate(double time) {
    if (_context)
        _context->update(time);
}

void BattleScene::onExit() {
    if (_context)
        _context->stop();
}
