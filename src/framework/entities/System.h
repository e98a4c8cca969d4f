#pragma once

class EntityEngine;

// A unit of game logic: fetches its node lists when it joins an engine and walks them on
// every update of the engine.
class System {
public:
    virtual ~System() = default;

    System* previous = nullptr;
    System* next = nullptr;
    // Lower values run first; set by addSystem.
    int priority = 0;

    virtual void addToEngine(EntityEngine* engine);
    virtual void removeFromEngine(EntityEngine* engine);
    // time: the frame time in seconds.
    virtual void update(double time);
};
