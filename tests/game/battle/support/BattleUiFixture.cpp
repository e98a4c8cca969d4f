/*
 * Adds the battle's interface to a started actor space. The wave director, overlay manager and
 * heads-up space are published before the heads-up space's init(), so it can look them up.
 * Teardown clears those published pointers before freeing the objects, and the actor fixture,
 * being the first member, is destroyed last.
 */
#include "game/battle/support/BattleUiFixture.h"

#include "Constants.h"
#include "framework/scenes/SceneManager.h"
#include "game/battle/actors/systems/HudUiSystem.h"
#include "game/battle/ui/UiSpace.h"
#include "game/battle/waves/WaveManager.h"
#include "platform/scene/Engine2D.h"
#include "support/GTestAccess.h"

BattleUiFixture::BattleUiFixture(int seed, int width, int height) : _battle(seed, width, height) {
    world().scenes();
    _battle.start<HudUiSystem>();
    _uiLayer = platform::SceneNode::create("UiLayer");
    _uiLayer->cameraGroup = Constants::DEFAULT_CAM_MASK;
    _uiLayer->tappable = true;
    world().engine().root().addChild(_uiLayer);

    _waves = std::make_unique<WaveManager>(WaveData::battleSettings());
    _waves->init();
    GTestAccess::setBattleWaves(_waves.get());
    _overlays = std::make_unique<SceneManager>(_uiLayer);
    _overlays->init(world().engine());
    GTestAccess::setBattleSubScenes(_overlays.get());
    _hud = std::make_unique<UiSpace>(_uiLayer);
    GTestAccess::setBattleUiSpace(_hud.get());
    _hud->init();
}

BattleUiFixture::~BattleUiFixture() {
    // A test may have disposed the heads-up space itself; the check avoids doing it twice.
    if (!_hud->isDisposed())
        _hud->dispose();
    _overlays->clear();
    _overlays->destroy(world().engine());
    GTestAccess::setBattleUiSpace(nullptr);
    GTestAccess::setBattleSubScenes(nullptr);
    GTestAccess::setBattleWaves(nullptr);
    _hud.reset();
    _overlays.reset();
    _waves.reset();
    _uiLayer->removeFromParent();
}
