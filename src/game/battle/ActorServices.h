#pragma once
// The actor space's registry: how the battle's systems and templates reach the actor engine, its
// physics world, its tween list, its root node, the template registry and the weapon store.
//
// The accessors give what the actor space set in its initialisation (only it writes them; tests through
// GTestAccess). When the space is disposed it clears tweens(), engine(), physics() and root(), whose
// objects go with it; factories() and weapons() stay set while the space object lives (a player that
// died keeps its weapons until the next player is built), and the next battle's actor space overwrites
// them. The open field `player` is the current player entity: set by the battle for each wave, cleared at
// the wave's end.
class EntityEngine;
class Entity;
class Factories;
class TweenManager;
class WeaponStorage;

namespace platform {
class PhysicsWorld;
class SceneNode;
}  // namespace platform

class ActorServices {
public:
    static EntityEngine* engine() { return _engine; }
    static TweenManager* tweens() { return _tweens; }
    static platform::PhysicsWorld* physics() { return _physics; }
    static platform::SceneNode* root() { return _root; }
    static WeaponStorage* weapons() { return _weapons; }
    static Factories* factories() { return _factories; }

    static inline Entity* player = nullptr;

private:
    friend class ActorSpace;
    friend class GTestAccess;

    static inline EntityEngine* _engine = nullptr;
    static inline TweenManager* _tweens = nullptr;
    static inline platform::PhysicsWorld* _physics = nullptr;
    static inline platform::SceneNode* _root = nullptr;
    static inline WeaponStorage* _weapons = nullptr;
    static inline Factories* _factories = nullptr;
};
