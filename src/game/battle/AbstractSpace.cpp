/*
 * Runs the life of a battle space: init() builds the engine and root, update() drives the engine
 * while the space is active, and dispose() takes both down, with subclass hooks called along the
 * way.
 */
#include "game/battle/AbstractSpace.h"

#include <stdexcept>

#include "G.h"
#include "framework/entities/EntityEngine.h"

AbstractSpace::AbstractSpace(platform::SceneNodePtr container) : _container(std::move(container)) {}

AbstractSpace::~AbstractSpace() = default;

void AbstractSpace::setVisible(bool visible) {
    if (visible == _isVisible)
        return;
    _isVisible = visible;
    // Before init() there is no root, so only the flag changes, and init() later overrides it.
    if (!_root)
        return;
    _root->active = visible;
    if (visible) {
        _container->addChild(_root);
    } else if (_root->parent() == _container.get()) {
        _container->removeChild(_root.get());
    }
}

void AbstractSpace::setActive(bool active) {
    if (active == _isActive)
        return;
    // Stored before the hook runs, because overrides read isActive() to learn the new state.
    _isActive = active;
    onActiveChanged();
    onActiveChangedSignal.dispatch(active);
}

void AbstractSpace::init() {
    _disposed = false;
    _root = platform::SceneNode::create();
    _engine = std::make_unique<EntityEngine>(*G::pool());
    _isVisible = false;  // the new root is not shown yet, whatever was written before
    setVisible(true);
    _isActive = true;
    onInit();
}

void AbstractSpace::update(double deltaTime) {
    if (!_isActive || !_engine)
        return;
    _engine->update(deltaTime);
    onUpdate(deltaTime);
}

void AbstractSpace::dispose() {
    if (_disposed)
        throw std::logic_error("");
    if (_engine) {
        // Entities leave while the systems are still in the engine.
        _engine->removeAllEntities();
        _engine->removeAllSystems();
    }
    _engine.reset();
    _root.reset();
    onDisposed();
    // Set after the hook, so isDisposed() is still false inside onDisposed().
    _disposed = true;
    _isActive = false;
    _isVisible = false;
}
