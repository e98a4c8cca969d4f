/*
 * Builds the pooled entity behind a floor decal and picks the image, turn and end scale that vary
 * from one decal to the next. createSplat() and createPool() take the next image from the caller's
 * list, work out turn and scale, and end in create(), which sets up the node, its two tweens and
 * the components. The image counter is the caller's, passed by reference, so this class keeps no
 * state of its own.
 */
#include "game/battle/actors/templates/decals/DecalTemplateContext.h"

#include "AssetsTextureAtlasATF.h"
#include "G.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/geom/Point2D.h"
#include "framework/geom/Vector2D.h"
#include "framework/math/Angle.h"
#include "framework/math/Random.h"
#include "game/battle/ActorServices.h"
#include "game/battle/TweenManager.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/TimeToLiveCom.h"
#include "platform/scene/Sprite.h"
#include "platform/tween/SceneNodeTweens.h"

using platform::SceneNodeTweens;

namespace {
constexpr double START_SCALE = 0.1;
constexpr double FADE_SECONDS = 2;
}  // namespace

platform::TextureAtlas* DecalTemplateContext::atlas() {
    return G::assets()->getAtlas(AssetsTextureAtlasATF::ATLASDECALS);
}

double DecalTemplateContext::along(double dx, double dy) {
    return Vector2D::vectorToRadians(Point2D(dx, dy));
}

Entity* DecalTemplateContext::create(double x, double y, double rotation, std::string_view image,
                                     double endScale, double growSeconds) {
    Entity* entity = ActorServices::engine()->createPoolableEntity();
    auto* life = entity->createComponent<TimeToLiveCom>();
    life->seconds = ActorConstants::BLOOD_DECAL_SECONDS;
    entity->add(life);

    platform::SceneNodePtr node = platform::SceneNode::create();
    node->setScale(static_cast<float>(START_SCALE));
    node->rotation = static_cast<float>(rotation);
    node->addComponent<platform::Sprite>(atlas(), image);

    platform::TweenOptions grow;
    grow.ease = platform::TweenEase::QuadOut;
    ActorServices::tweens()->add(G::nodeTweens()->tween(
        *node, growSeconds, {{SceneNodeTweens::SCALE_X, endScale}, {SceneNodeTweens::SCALE_Y, endScale}},
        grow));
    platform::TweenOptions fade;
    // The fade has to end with the entity's life: 5 s of life less a 2 s fade gives a start at 3
    // s. FADE_SECONDS must not exceed the lifetime, or the delay turns negative.
    fade.delay = ActorConstants::BLOOD_DECAL_SECONDS - FADE_SECONDS;
    ActorServices::tweens()->add(
        G::nodeTweens()->tween(*node, FADE_SECONDS, {{SceneNodeTweens::ALPHA, 0}}, fade));

    // The tweens touch only scale and alpha, so the position can be set after them, but it must be
    // set before the node is moved into DisplayCom, as `node` is not usable after that.
    node->setPosition(static_cast<float>(x), static_cast<float>(y));
    auto* display = entity->createComponent<DisplayCom>();
    display->instance = std::move(node);
    display->z = ActorConstants::LAYER_DECALS;
    entity->add(display);
    return entity;
}

// The list must not be empty, since its size is the divisor, and index must lie in 0 to size - 1.
// With five images, index 4 yields the last one and becomes 0.
std::string_view DecalTemplateContext::next(std::span<const std::string_view> images, int& index) {
    const std::string_view image = images[static_cast<std::size_t>(index)];
    index = (index + 1) % static_cast<int>(images.size());
    return image;
}

Entity* DecalTemplateContext::createSplat(double x, double y, double dx, double dy,
                                          std::span<const std::string_view> images, int& index,
                                          double minScale, double maxScale) {
    const std::string_view image = next(images, index);
    const double scale = Random::randomMinMax(minScale, maxScale);
    return create(x, y, along(dx, dy), image, scale, 0.5);
}

Entity* DecalTemplateContext::createPool(double x, double y, std::span<const std::string_view> images,
                                         int& index, double minScale, double maxScale) {
    const std::string_view image = next(images, index);
    // Each draw has its own statement, which fixes the order as turn, then scale; swapping them
    // would change the pools that a given random sequence produces.
    const double rotation = Random::next() * Angle::TWO_PI;
    const double scale = Random::randomMinMax(minScale, maxScale);
    return create(x, y, rotation, image, scale, 0.25);
}
