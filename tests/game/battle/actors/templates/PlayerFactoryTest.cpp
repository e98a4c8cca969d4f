// The survivor as the player builder makes it: components, body, view, health from the bought upgrades
// and the starting weapon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BodyPool.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/math/Angle.h"
#include "game/battle/ActorServices.h"
#include "game/battle/WeaponStorage.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/CameraSourceCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/KeepWithinBoundsCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/WeaponIdleStateCom.h"
#include "game/battle/actors/gcomponents/GActorRotationModel.h"
#include "game/battle/actors/gcomponents/GPlayerModel.h"
#include "game/battle/actors/gcomponents/anim/FrameAnimationData.h"
#include "game/battle/actors/gcomponents/anim/GFrameAnimation.h"
#include "game/battle/actors/templates/PlayerFactory.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "game/battle/actors/templates/weapons/Rifle.h"
#include "game/battle/actors/templates/weapons/Shotgun.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Sprite.h"
#include "platform/texture/TextureAtlas.h"

namespace {

// Builds the survivor in a freshly started battle without systems and reads the result back from
// its components. Upgrades are written into the profile's unlock rows first and the survivor is
// built afterwards, since health and weapon numbers are worked out during the build. The weapon
// store knows the latest survivor, and building another replaces it, so a pointer from an earlier
// build must not be used after the next one. Tests that need the survivor in the engine go through
// the fixture's addPlayer() instead of build().
class PlayerFactoryTest : public ::testing::Test {
protected:
    void SetUp() override { battle.startWith({}); }
    Entity* build(TemplateType weapon = TemplateType::of<Pistol>()) {
        return PlayerFactory::createEntity(480, 320, weapon);
    }
    std::vector<std::vector<bool>>& unlocks() { return battle.world().save().profile()->unlocks; }
    ActorEngineFixture battle;
};

TEST_F(PlayerFactoryTest, TheComponentsComeInOrderWithTheirValues) {
    Entity* player = build();
    EXPECT_EQ(player->pool, nullptr);  // made directly
    EXPECT_EQ(battle.weapons().player(), player);
    // Comparing the whole list checks the order and also that nothing is missing or added. The
    // last four entries are those that equipping the starting weapon puts on the player.
    std::vector<ClassKey> order;
    for (const auto& entry : player->components)
        order.push_back(entry.type);
    EXPECT_EQ(order,
              (std::vector<ClassKey>{
                  ClassKey::of<DisplayCom>(), ClassKey::of<BodyCom>(), ClassKey::of<BodyDisplayGlueCom>(),
                  ClassKey::of<PlayerCom>(), ClassKey::of<CameraSourceCom>(),
                  ClassKey::of<KeepWithinBoundsCom>(), ClassKey::of<HealthCom>(), ClassKey::of<WeaponCom>(),
                  ClassKey::of<FireRateCom>(), ClassKey::of<AmmoCom>(), ClassKey::of<WeaponIdleStateCom>()}));

    const DisplayCom& display = *player->get<DisplayCom>();
    EXPECT_EQ(display.z, 5);
    // The view follows the body's position but not its rotation; turning the survivor is left to
    // the rotation model in the view.
    EXPECT_TRUE(player->get<BodyDisplayGlueCom>()->xy);
    EXPECT_FALSE(player->get<BodyDisplayGlueCom>()->r);

    const PlayerCom& survivor = *player->get<PlayerCom>();
    EXPECT_EQ(survivor.movementSpeed, 225);
    // Two full turns, written in radians.
    EXPECT_DOUBLE_EQ(survivor.rotationSpeed, Angle::TWO_PI * 2);
    // These are pointers into the survivor's own view, so addresses are compared, not values.
    // Child 1 is the feet layer and child 2 the torso; changing the order of the layers breaks
    // these links.
    EXPECT_EQ(survivor.rotation, display.instance->getComponent<GActorRotationModel>());
    EXPECT_EQ(survivor.model, display.instance->getComponent<GPlayerModel>());
    EXPECT_EQ(survivor.walk, display.instance->childAt(1)->getComponent<GFrameAnimation>());
    EXPECT_EQ(survivor.torso, display.instance->childAt(2));

    const CameraSourceCom& camera = *player->get<CameraSourceCom>();
    EXPECT_TRUE(camera.focusOnAdded);
    EXPECT_EQ(camera.chaseMultiplier, 4);
    EXPECT_EQ(camera.rotationBias, 100);
    ASSERT_TRUE(camera.bounds.has_value());
    // The level widened by 64 on every side: it starts at 0 - 64 = -64, is 960 + 2 * 64 = 1088
    // wide and 640 + 2 * 64 = 768 high.
    EXPECT_EQ(camera.bounds->x, -64);
    EXPECT_EQ(camera.bounds->y, -64);
    EXPECT_EQ(camera.bounds->width, 1088);
    EXPECT_EQ(camera.bounds->height, 768);
    EXPECT_EQ(ActorConstants::LEVEL_BOUNDS.x, 0);  // the level itself stays as it is
    EXPECT_EQ(ActorConstants::LEVEL_BOUNDS.width, 960);
    // Here the component points at the shared level constant, while the camera keeps a widened
    // rectangle of its own. Widening the constant in place would also move the limits the survivor
    // is kept within.
    EXPECT_EQ(player->get<KeepWithinBoundsCom>()->bounds, &ActorConstants::LEVEL_BOUNDS);
}

TEST_F(PlayerFactoryTest, TheBodyIsItsOwnDynamicCircleOfDoubleMass) {
    Entity* player = build();
    const platform::PhysicsBody& body = *player->get<BodyCom>()->instance;
    // A reference body of the same radius and type. The mass is compared with twice its mass, so
    // the test holds whatever density the physics code uses.
    const platform::PhysicsBody plain(8, platform::BodyType::Dynamic);
    EXPECT_DOUBLE_EQ(body.x(), 480);
    EXPECT_DOUBLE_EQ(body.y(), 320);
    EXPECT_EQ(body.radius(), 8);
    EXPECT_DOUBLE_EQ(body.mass(), plain.mass() * 2);
    EXPECT_EQ(body.type(), platform::BodyType::Dynamic);
    EXPECT_FALSE(body.isSensor());
    EXPECT_EQ(body.filter(), (platform::ShapeFilter{1, -1, 1, -1}));
    EXPECT_EQ(body.callbackBits(), ActorConstants::BODY_CB_PLAYERS.bit());
    // Goes by address: the survivor's body must not be one that the pool could hand out to another
    // actor.
    for (std::size_t i = 0; i < BodyPool::size(); ++i)
        EXPECT_NE(BodyPool::bodyAt(i), &body);  // no body of the pool
}

// Checks the children by index, because their order is the drawing order and other code reaches
// the feet and the torso as children 1 and 2.
TEST_F(PlayerFactoryTest, TheViewHasTheRingFeetTorsoAndHeadLayers) {
    Entity* player = build();
    const platform::SceneNode& view = *player->get<DisplayCom>()->instance;
    EXPECT_EQ(view.name, "");
    struct Layer {
        const char* name;
        float x, y;
        const char* image;  // the sprite's image, or the clip's frame shown
    };
    // The upper layers are shifted by -2, -4 and -5, so the head sits a little above the torso
    // instead of right on the ring.
    const Layer layers[] = {{"", 0, 0, "PlayerRadius"},
                            {"feet", 0, 0, "FeetWalk0"},
                            {"torso", 0, -2, "TorsoPistolAttack0"},  // the pistol's idle pose
                            {"headBottom", 0, -4, "HeadBottom"},
                            {"headTop", 0, -5, "HeadTop"}};
    ASSERT_EQ(view.numChildren(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(layers[i].name);
        const platform::SceneNode& child = *view.childAt(i);
        EXPECT_EQ(child.name, layers[i].name);
        EXPECT_FLOAT_EQ(child.x, layers[i].x);
        EXPECT_FLOAT_EQ(child.y, layers[i].y);
        // Asks for the image component, which serves both the still layers and the two animated
        // ones, so one loop covers them all.
        const auto* image = child.getComponent<platform::Image>();
        ASSERT_NE(image, nullptr);
        if (i == 2) {
            // Nothing plays on the torso until the weapon is given to the view.
            EXPECT_EQ(image->texture(), nullptr);
            // The weapon goes in before idle(), since the idle pose is taken from the weapon's own
            // animation. With the pistol that is its first frame.
            player->get<PlayerCom>()->rotation->weapon = player->get<WeaponCom>()->data;
            player->get<PlayerCom>()->rotation->idle();
        }
        ASSERT_NE(image->texture(), nullptr);
        EXPECT_EQ(image->texture()->name(), layers[i].image);
    }
}

TEST_F(PlayerFactoryTest, TheFeetRestOnTheirFirstFrameUntilTheSurvivorWalks) {
    Entity* player = build();
    // The view is hung on the battle's layer by hand, so that stepping the battle also runs the
    // clip on the feet.
    battle.layer().addChild(player->get<DisplayCom>()->instance);
    GFrameAnimation& feet = *player->get<PlayerCom>()->walk;
    EXPECT_EQ(feet.current(), PlayerFactory::WALK());
    EXPECT_TRUE(feet.isLooped());
    // The walk clip is already set and looping, but its time stands still. Thirty frames therefore
    // leave it on frame 0, and walking only needs to raise the scale.
    EXPECT_EQ(feet.timeScale, 0);
    battle.step(30);
    EXPECT_EQ(feet.frameIndex(), 0);
    feet.timeScale = 1;
    // A clip frame lasts 1000 / 24 = 41.7 ms. The 48 ms pass that once but stay short of 83.3 ms,
    // so frame 1 is shown.
    battle.step(3);  // 48 ms at 24 frames a second
    EXPECT_EQ(feet.frameIndex(), 1);
}

// Health upgrades count by their place in each row: the pistol's fourth, the rifle's and the shotgun's
// seventh.
TEST_F(PlayerFactoryTest, HealthIsOnePlusTheBoughtHealthUpgrades) {
    // How many upgrades of each row are bought, counted from the start of the row, and the health
    // that must follow.
    struct Case {
        int pistol, rifle, shotgun;
        int health;
    };
    // Values on both sides of each threshold. 3 pistol upgrades give nothing and 4 give one point;
    // {8, 6, 6} stays at 1 + 1 = 2 because six miss the seventh place; {8, 7, 6} reaches 3. Full
    // rows end at 4, so no row gives more than one point.
    const Case cases[] = {{0, 0, 0, 1}, {3, 0, 0, 1}, {4, 0, 0, 2}, {8, 6, 6, 2},
                          {8, 7, 6, 3}, {4, 7, 7, 4}, {8, 8, 8, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pistol) + " " + std::to_string(c.rifle) + " " +
                     std::to_string(c.shotgun));
        const int bought[] = {c.pistol, c.rifle, c.shotgun};
        for (std::size_t row = 0; row < 3; ++row) {
            // Writes all eight flags, true or false, so purchases of the case before do not
            // linger. With 4 bought, the indexes 0 to 3 are set, and index 3 is the fourth
            // upgrade.
            for (int i = 0; i < 8; ++i)
                unlocks()[row][static_cast<std::size_t>(i)] = i < bought[row];
        }
        // A new survivor for each case, as health is fixed when it is built. The reference is good
        // until the next build.
        const HealthCom& health = *build()->get<HealthCom>();
        EXPECT_EQ(health.max, c.health);
        EXPECT_EQ(health.current, c.health);
    }
}

TEST_F(PlayerFactoryTest, TheStartingWeaponIsEquippedWithAFullMagazine) {
    // Bought before the build, so the magazine must come out at the upgraded 12 instead of the
    // plain 8.
    unlocks()[0].assign(8, true);
    Entity* player = build();
    EXPECT_EQ(player->get<WeaponCom>()->data->name, "Pistol");
    EXPECT_EQ(player->get<AmmoCom>()->remaining, 12);
    EXPECT_EQ(player->get<WeaponCom>()->state->currentStateName(), "idle");
    // All three weapons are in the store from the start, though just the starting one is equipped.
    for (TemplateType type :
         {TemplateType::of<Pistol>(), TemplateType::of<Rifle>(), TemplateType::of<Shotgun>()})
        EXPECT_NE(battle.weapons().getWeapon(type), nullptr);
    EXPECT_EQ(build(TemplateType::of<Shotgun>())->get<WeaponCom>()->data->name, "Shotgun");
}

// Every wave's survivor is new: the previous one (in the engine or not) goes with its weapons, and the
// new one holds the pistol whatever its predecessor held.
TEST_F(PlayerFactoryTest, ANewSurvivorReplacesThePreviousOne) {
    Entity* first = battle.addPlayer();
    battle.weapons().getWeapon(TemplateType::of<Shotgun>())->equip();
    // Leaves the first survivor with a shotgun and two rounds, so anything carried over to the
    // next one would show.
    first->get<AmmoCom>()->remaining = 2;
    Entity* second = battle.addPlayer();
    EXPECT_EQ(battle.weapons().player(), second);
    // From here on the first survivor is gone and its pointer must not be read. The store,
    // ActorServices and the engine all have to agree on the second one.
    EXPECT_EQ(ActorServices::player, second);
    std::vector<Entity*> inEngine = battle.engine().entities();
    EXPECT_EQ(inEngine, std::vector<Entity*>{second});
    EXPECT_EQ(second->get<WeaponCom>()->data->name, "Pistol");
    // 8 is the pistol's full magazine without upgrades, neither the 2 left over nor the shotgun's
    // 6.
    EXPECT_EQ(second->get<AmmoCom>()->remaining, 8);
}

TEST_F(PlayerFactoryTest, OnlyAWeaponCanBeTheStartingWeapon) {
    // A default-made type names no weapon, and the build fails with an exception instead of giving
    // an unarmed survivor.
    EXPECT_THROW(build(TemplateType()), std::logic_error);
}

// The images the survivor, its weapons and its projectiles show are all in the baked atlases.
TEST_F(PlayerFactoryTest, EveryImageOfTheSurvivorAndItsWeaponsIsBaked) {
    // The result is not needed: building fills the weapon store, which is read further down for
    // the frames of each weapon's animation.
    build();
    // The images known by fixed name. Animation frames are taken from the clips themselves below,
    // so a frame added to a clip is checked without touching this list.
    std::vector<std::pair<const char*, std::string>> images = {
        {"AtlasPlayer", "PlayerRadius"},   {"AtlasPlayer", "PlayerRadiusReload"},
        {"AtlasPlayer", "HeadBottom"},     {"AtlasPlayer", "HeadTop"},
        {"AtlasEffects", "Tracer"},        {"AtlasEnemies", "HealthBar"},
        {"AtlasEnemies", "HealthBarFill"}, {"AtlasBackground", "Background"}};
    for (const std::string& frame : PlayerFactory::WALK()->frames)
        images.emplace_back("AtlasPlayer", frame);
    for (TemplateType type :
         {TemplateType::of<Pistol>(), TemplateType::of<Rifle>(), TemplateType::of<Shotgun>()}) {
        for (const std::string& frame : battle.weapons().getWeapon(type)->weapon.data->animation->frames)
            images.emplace_back("AtlasPlayer", frame);
    }
    // A missing image shows up as a null texture. Going on after a failure and printing atlas and
    // image lists everything missing in a single run.
    for (const auto& [atlas, image] : images)
        EXPECT_NE(battle.world().assets().getAtlas(atlas)->getTexture(image), nullptr)
            << atlas << " " << image;
}

}  // namespace
