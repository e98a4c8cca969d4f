#pragma once
// Shows one scene at a time under its own root node and hands it the engine's frame time in seconds.
//
// setScene makes the new scene current at once (its onEnter runs first); the old scene stays on screen
// until the next engine update, which first runs the old scene's onExit and disposes its root.
#include <memory>

#include "framework/scenes/BaseScene.h"
#include "framework/scenes/SceneTransition.h"
#include "platform/runtime/EventSignal.h"
#include "platform/scene/SceneNode.h"

namespace platform {
class Engine2D;
}

class SceneManager final {
public:
    explicit SceneManager(platform::SceneNodePtr root);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    SceneTransition transition;

    // Listens to the engine's per-frame update signal.
    void init(platform::Engine2D& engine);
    // Stops listening; the current scene stays current and is not exited.
    void destroy(platform::Engine2D& engine);

    void setScene(std::shared_ptr<BaseScene> scene);
    template <class T, class... Args>
    T* setScene(Args&&... args) {
        auto scene = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = scene.get();
        setScene(std::shared_ptr<BaseScene>(std::move(scene)));
        return raw;
    }
    void clear();

    BaseScene* current() const { return _current.get(); }
    const platform::SceneNodePtr& root() const { return _root; }

private:
    void update(int ticks);
    platform::Engine2D* engineForExit() const;

    platform::SceneNodePtr _root;
    std::shared_ptr<BaseScene> _current;
    platform::Engine2D* _engine = nullptr;
    platform::ListenerId _updateListener = 0;
};
