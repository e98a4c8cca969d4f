#pragma once
// What the four blood decals share: a still image on the floor that grows, lies and fades.
//
// A decal is a pooled entity with TimeToLiveCom (5 s, ActorConstants::BLOOD_DECAL_SECONDS) and DisplayCom
// (its node at the decal's point on layer 2, under the gibs and every actor). The node shows one image of
// "AtlasDecals", starts at scale 0.1 and at the given rotation, grows to its end scale in its grow time
// (quadratic ease-out) and fades from alpha 1 to 0 over the last 2 s of its life (linear, after 3 s); both
// tweens are listed with the actor space's tweens, so that they pause with the battle.
#include <string_view>

class Entity;

namespace platform {
class TextureAtlas;
}

class DecalTemplateContext {
public:
    static platform::TextureAtlas* atlas();

    // The turn of a splat thrown along (dx, dy): atan2(dy, dx), 0 for no direction.
    static double along(double dx, double dy);

    static Entity* create(double x, double y, double rotation, std::string_view image, double endScale,
                          double growSeconds);
};
