#pragma once
// What the four blood decals share: a still image on the floor that grows, lies and fades.
//
// A decal is a pooled entity with TimeToLiveCom (5 s, ActorConstants::BLOOD_DECAL_SECONDS) and DisplayCom
// (its node at the decal's point on layer 2, under the gibs and every actor). The node shows one image of
// "AtlasDecals", starts at scale 0.1 and at the given rotation, grows to its end scale in its grow time
// (quadratic ease-out) and fades from alpha 1 to 0 over the last 2 s of its life (linear, after 3 s); both
// tweens are listed with the actor space's tweens, so that they pause with the battle.
#include <span>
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

    // A small splat: the image images[index] (the counter then moves on, round the list), turned along
    // (dx, dy), growing in 0.5 s to Random::randomMinMax(minScale, maxScale) (one draw).
    static Entity* createSplat(double x, double y, double dx, double dy,
                               std::span<const std::string_view> images, int& index, double minScale,
                               double maxScale);
    // A large pool: images[index] as above, turned by r * TWO_PI (a first draw), growing in 0.25 s to
    // Random::randomMinMax(minScale, maxScale) (a second draw).
    static Entity* createPool(double x, double y, std::span<const std::string_view> images, int& index,
                              double minScale, double maxScale);

private:
    static std::string_view next(std::span<const std::string_view> images, int& index);
};
