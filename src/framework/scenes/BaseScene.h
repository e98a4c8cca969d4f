#pragma once
// One screen of the application. The scene manager makes its root node, calls onEnter, hands it the
// frame time in seconds while it is current and active, and calls onExit when it is replaced.
#include "platform/scene/SceneNode.h"

class SceneManager;

class BaseScene {
public:
    virtual ~BaseScene() = default;

    bool isActive = true;

    const platform::SceneNodePtr& root() const { return _root; }
    SceneManager* manager() const { return _manager; }

    // Whether the scene's taps are held for its first quarter of a second (ScreenTaps): true for a screen
    // of buttons.
    virtual bool holdsOpeningTaps() const { return true; }

    virtual void onEnter() {}
    virtual void onUpdate(double /*time*/) {}
    virtual void onExit() {}

private:
    friend class SceneManager;
    platform::SceneNodePtr _root;
    SceneManager* _manager = nullptr;
};
