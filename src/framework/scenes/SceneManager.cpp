/*
 * Swaps scenes through a transition and drives the current one from the engine's update signal.
 * setScene enters the new scene first; the transition's completion then arranges the old scene's
 * teardown and sets _current. Frame time reaches a scene only through _current, so none is handed
 * out while that is null.
 */
#include "framework/scenes/SceneManager.h"

#include "framework/scenes/ScreenTaps.h"
#include "platform/scene/Engine2D.h"

SceneManager::SceneManager(platform::SceneNodePtr root) : _root(std::move(root)) {}

SceneManager::~SceneManager() {
    // The listener captures this, so it must not outlive the manager.
    if (_engine && _updateListener) {
        _engine->onUpdate().remove(_updateListener);
    }
}

void SceneManager::init(platform::Engine2D& engine) {
    if (_engine && _updateListener) {
        _engine->onUpdate().remove(_updateListener);
    }
    _engine = &engine;
    _updateListener = engine.onUpdate().add([this](int ticks) { update(ticks); });
}

void SceneManager::destroy(platform::Engine2D& engine) {
    if (_updateListener) {
        engine.onUpdate().remove(_updateListener);
        _updateListener = 0;
    }
}

// destroy leaves _engine set, so a teardown can still be deferred after it; before any init the
// root's own engine is used.
platform::Engine2D* SceneManager::engineForExit() const {
    if (_engine) {
        return _engine;
    }
    return _root ? _root->engine() : nullptr;
}

void SceneManager::setScene(std::shared_ptr<BaseScene> scene) {
    // Stays null until the transition completes, so current() returns null inside the new scene's
    // onEnter.
    std::shared_ptr<BaseScene> old = std::move(_current);
    _current = nullptr;

    auto node = platform::SceneNode::create();
    _root->addChild(node);
    scene->_root = node;
    scene->_manager = this;
    if (scene->holdsOpeningTaps()) {
        ScreenTaps::holdOnOpening(*node);
    }
    scene->onEnter();

    if (old) {
        transition.apply(old->_root.get(), node.get(), [this, old, scene]() {
            // The captured pointer keeps the old scene alive until its onExit has run.
            auto teardown = [old](int) {
                old->onExit();
                if (old->_root) {
                    old->_root->dispose();
                }
                old->_root = nullptr;
                old->_manager = nullptr;
            };
            if (platform::Engine2D* engine = engineForExit()) {
                engine->onUpdate().addOnce(teardown);
            } else {
                teardown(0);
            }
            _current = scene;
        });
    } else {
        // With no old scene, an empty node outside the tree stands in for the current handler.
        auto detached = platform::SceneNode::create();
        transition.apply(detached.get(), node.get(), [this, scene]() { _current = scene; });
    }
}

void SceneManager::clear() {
    if (!_current) {
        return;
    }
    // Emptied before onExit, so a clear() called from there returns at once.
    std::shared_ptr<BaseScene> scene = std::move(_current);
    _current = nullptr;
    scene->onExit();
    if (scene->_root) {
        _root->removeChild(scene->_root.get());
    }
    scene->_root = nullptr;
    scene->_manager = nullptr;
}

void SceneManager::update(int ticks) {
    if (_current && _current->isActive) {
        // Keep the scene alive through its own update, which may replace it.
        std::shared_ptr<BaseScene> scene = _current;
        // Milliseconds to seconds: 16 ticks become 0.016.
        scene->onUpdate(ticks * 0.001);
    }
}
