#pragma once
// What the effect and explosion templates share: their images, their tweens and their entity.
//
// An effect's view is a root node made new for each effect, placed at the effect's point; its images come
// from "AtlasEffects", on the root itself or on children added in drawing order. Every effect tween eases
// quadratically out (progress 1 - (1 - t)^2); a registered one is listed with the actor space's tweens
// (ActorServices::tweens()), so that it pauses and resumes with the space and ends when the space goes; an
// unregistered one runs on through pauses, the upgrade shop and the game-over panel.
//
// The entity is a pooled entity of the actor engine with DisplayCom (the root, on its draw layer) and
// TimeToLiveCom (its lifetime), then what the member adds; the template registry adds it to the engine.
#include <initializer_list>
#include <string_view>

#include "game/battle/actors/components/ExplosionCom.h"
#include "platform/scene/SceneNode.h"
#include "platform/tween/Tweener.h"

class Entity;

namespace platform {
class TextureAtlas;
}

class EffectTemplateContext {
public:
    enum class Listed { No, Yes };

    static platform::TextureAtlas* atlas();

    // Shows the image of "AtlasEffects" on `node`; returns the node.
    static platform::SceneNode& show(platform::SceneNode& node, std::string_view image);
    // A new child of `root`, added last, showing the image.
    static platform::SceneNode& child(platform::SceneNode& root, std::string_view image);

    // A tween of the node's properties over `seconds`, after `delay`, easing quadratically out.
    static void tween(platform::SceneNode& node, double seconds,
                      std::initializer_list<platform::TweenTo> properties, Listed listed, double delay = 0);
    // The common "grow to `scale` and fade out" of the effects.
    static void growAndFade(platform::SceneNode& node, double seconds, double scale, Listed listed);

    // The blood burst's make-up, shared with the spawn spray and the exploder's blast: child 1 the mist,
    // fading over 3 s; child 2 the burst, from scale 0 (at burstY, turned by burstRotation) growing to
    // burstScale and fading over burstSeconds; child 3 the shock wave, from scale 0.1 growing to shockScale
    // and fading over shockSeconds. Every tween is listed.
    struct Burst {
        std::string_view mist;
        std::string_view burst;
        double burstScale;
        double burstSeconds;
        double shockScale;
        double shockSeconds;
        float burstY = 0;
        float burstRotation = 0;
    };
    static void addBurst(platform::SceneNode& root, const Burst& burst);

    // A wave banner: the image on the root, from scale 0 growing to 4 and fading out over 3 s, not listed;
    // layer 7, 3 s.
    static Entity* banner(std::string_view image, double x, double y);
    // A label or coin: the image on the root, rising `rise` units from y and fading out over 2 s; layer 7,
    // 2 s.
    static Entity* rising(std::string_view image, double x, double y, double rise, Listed listed);

    // The pooled entity of an effect whose root is placed already: DisplayCom (root, layer z) and
    // TimeToLiveCom (seconds).
    static Entity* create(platform::SceneNodePtr root, int z, double seconds);
    // An explosion's ExplosionCom, added after the effect's own components.
    static void addExplosion(Entity& entity, double enemyDamage, double playerDamage, int explosionIndex);
};
