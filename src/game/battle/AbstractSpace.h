#pragma once
// The base of the battle's two spaces: the actor space (the battle's actors, systems and physics) and the
// heads-up space. A space owns one entity engine and one root scene node, which it shows inside the
// container node it was made with.
//
// Life: made with its container (nothing else is made yet), init() once, update() every frame, dispose()
// once when the battle stops. Activity and visibility are switched separately:
//   - while active, update() runs the engine (its systems in list order, then its update-complete
//     signal) and then the subclass's onUpdate();
//   - while visible, the root is active and a child of the container.
// init() leaves the space active and visible without running onActiveChanged() or dispatching
// onActiveChangedSignal; later changes of isActive run the hook and then dispatch the signal, and
// writing the value the space already has does nothing.
//
// Hooks for subclasses, empty here: onActiveChanged(), onInit() (the last step of init), onUpdate(dt)
// (after the engine's update, only while active) and onDisposed() (after the engine and root are gone).
#include <memory>

#include "framework/entities/Signal1.h"
#include "platform/scene/SceneNode.h"

class EntityEngine;

class AbstractSpace {
public:
    explicit AbstractSpace(platform::SceneNodePtr container);
    virtual ~AbstractSpace();
    AbstractSpace(const AbstractSpace&) = delete;
    AbstractSpace& operator=(const AbstractSpace&) = delete;

    bool isVisible() const { return _isVisible; }
    void setVisible(bool visible);
    bool isActive() const { return _isActive; }
    void setActive(bool active);
    // The space's root node and engine: none before init() and after dispose().
    platform::SceneNode* root() const { return _root.get(); }
    EntityEngine* engine() const { return _engine.get(); }
    bool isDisposed() const { return _disposed; }

    // Makes the root and the engine (over the shared object pool of G), shows the root, becomes active,
    // then runs onInit().
    void init();
    // deltaTime: the frame time in seconds.
    void update(double deltaTime);
    // Removes every entity from the engine, then every system; drops the engine and the root; runs
    // onDisposed(); then the space is neither active nor visible (without hook or signal). The root stays
    // a child of the container (the battle removes its layer nodes itself). Throws std::logic_error with
    // an empty message when the space was disposed already.
    void dispose();

    // Dispatched with the new activity after every change of isActive (after onActiveChanged()).
    Signal1<bool> onActiveChangedSignal;

protected:
    virtual void onActiveChanged() {}
    virtual void onInit() {}
    virtual void onUpdate(double /*deltaTime*/) {}
    virtual void onDisposed() {}

    const platform::SceneNodePtr& container() const { return _container; }

private:
    std::unique_ptr<EntityEngine> _engine;
    platform::SceneNodePtr _root;
    bool _isActive = false;
    bool _isVisible = false;
    bool _disposed = false;
    platform::SceneNodePtr _container;
};
