// The eight pickups as their templates build them: components, body, image and what each gives; the
// view's pop-in, slow pulse and red warning pulse, listed with the actor space's tweens; a pickup made
// outside the level; no free body; and nothing left behind when pickups go.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/BodyPool.h"
#include "framework/assets/loader/ZipAssetLoader.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "game/battle/TweenManager.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/KeepWithinBoundsCom.h"
#include "game/battle/actors/components/TimeToLiveCom.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/ICollectableTemplate.h"
#include "game/battle/actors/templates/collectables/HealthCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/MoneyCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/NukeCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/PistolCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/RifleCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/ShotgunCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/SpeedCollectableTemplate.h"
#include "game/battle/actors/templates/collectables/TurboCollectableTemplate.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "game/battle/actors/templates/weapons/Rifle.h"
#include "game/battle/actors/templates/weapons/Shotgun.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Sprite.h"
#include "platform/texture/TextureAtlas.h"

namespace {

// What a pickup gives: its CollectableCom as the template should leave it.
CollectableCom gives(std::function<void(CollectableCom&)> set) {
    CollectableCom expected;
    set(expected);
    return expected;
}

struct PickupCase {
    TemplateType type;
    const char* image;
    CollectableCom gift;
};

const std::vector<PickupCase>& PICKUPS() {
    static const std::vector<PickupCase> cases = {
        {TemplateType::of<MoneyCollectableTemplate>(), "PickupXP2x", gives([](auto& c) { c.money = true; })},
        {TemplateType::of<HealthCollectableTemplate>(), "PickupHealth",
         gives([](auto& c) { c.health = true; })},
        {TemplateType::of<PistolCollectableTemplate>(), "PickupPistol",
         gives([](auto& c) { c.weaponType = TemplateType::of<Pistol>(); })},
        {TemplateType::of<RifleCollectableTemplate>(), "PickupRifle",
         gives([](auto& c) { c.weaponType = TemplateType::of<Rifle>(); })},
        {TemplateType::of<ShotgunCollectableTemplate>(), "PickupShotgun",
         gives([](auto& c) { c.weaponType = TemplateType::of<Shotgun>(); })},
        {TemplateType::of<NukeCollectableTemplate>(), "PickupNuke", gives([](auto& c) { c.nuke = true; })},
        {TemplateType::of<SpeedCollectableTemplate>(), "PickupSpeed", gives([](auto& c) { c.speed = true; })},
        {TemplateType::of<TurboCollectableTemplate>(), "PickupTurbo", gives([](auto& c) { c.turbo = true; })},
    };
    return cases;
}

class CollectableTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { battle.startWith({}); }

    Entity* make(TemplateType type, double x = 100, double y = 200) {
        _made.push_back(type.create());
        return dynamic_cast<ICollectableTemplate&>(*_made.back()).create(x, y);
    }
    // The pickup the registry added last.
    Entity* added(TemplateType type, double x = 100, double y = 200) {
        battle.factories().createCollectable(type, x, y);
        return battle.engine().entityList.tail;
    }

    ActorEngineFixture battle;

private:
    std::vector<std::unique_ptr<ITemplate>> _made;
};

TEST_F(CollectableTemplatesTest, EachPickupHasItsImageWhatItGivesAndTheSharedBuild) {
    const platform::TextureAtlas* atlas = battle.world().assets().getAtlas("AtlasPlayer");
    for (const PickupCase& c : PICKUPS()) {
        SCOPED_TRACE(c.type.name());
        Entity* pickup = make(c.type);
        ASSERT_NE(pickup, nullptr);
        EXPECT_NE(pickup->pool, nullptr);
        EXPECT_EQ(pickup->space, nullptr);  // the registry adds it
        std::vector<ClassKey> order;
        for (const auto& entry : pickup->components)
            order.push_back(entry.type);
        EXPECT_EQ(order, (std::vector<ClassKey>{ClassKey::of<DisplayCom>(), ClassKey::of<BodyCom>(),
                                                ClassKey::of<BodyDisplayGlueCom>(),
                                                ClassKey::of<CollectableCom>(), ClassKey::of<TimeToLiveCom>(),
                                                ClassKey::of<KeepWithinBoundsCom>()}));

        const DisplayCom& display = *pickup->get<DisplayCom>();
        EXPECT_EQ(display.z, 8);
        const auto* sprite = display.instance->getComponent<platform::Sprite>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->texture(), atlas->getTexture(c.image));
        EXPECT_NE(sprite->texture(), nullptr);

        const platform::PhysicsBody& body = *pickup->get<BodyCom>()->instance;
        EXPECT_EQ(body.radius(), 25);
        EXPECT_EQ(body.filter(), (platform::ShapeFilter{8, -15, 8, -15}));
        EXPECT_EQ(body.callbackBits(), ActorConstants::BODY_CB_COLLECTABLES.bit());
        EXPECT_TRUE(body.isSensor());
        EXPECT_EQ(body.type(), platform::BodyType::Dynamic);
        EXPECT_DOUBLE_EQ(body.x(), 100);
        EXPECT_DOUBLE_EQ(body.y(), 200);

        EXPECT_TRUE(pickup->get<BodyDisplayGlueCom>()->xy);
        EXPECT_FALSE(pickup->get<BodyDisplayGlueCom>()->r);
        const CollectableCom& gift = *pickup->get<CollectableCom>();
        EXPECT_EQ(gift.weaponType, c.gift.weaponType);
        EXPECT_EQ(gift.health, c.gift.health);
        EXPECT_EQ(gift.nuke, c.gift.nuke);
        EXPECT_EQ(gift.speed, c.gift.speed);
        EXPECT_EQ(gift.turbo, c.gift.turbo);
        EXPECT_EQ(gift.money, c.gift.money);
        EXPECT_FALSE(gift.wasCollected);
        EXPECT_EQ(pickup->get<TimeToLiveCom>()->seconds, 8);
        EXPECT_EQ(pickup->get<KeepWithinBoundsCom>()->bounds, &ActorConstants::LEVEL_BOUNDS);

        battle.engine().addEntity(pickup);  // and out again, back to the pools
        pickup->destroy();
    }
}

// Records reused from the pool (a recycled glue has r set) give the same pickup as fresh ones.
TEST_F(CollectableTemplatesTest, APickupFromReusedRecordsIsTheSame) {
    Entity* first = added(TemplateType::of<SpeedCollectableTemplate>());
    first->get<BodyDisplayGlueCom>()->r = true;
    first->get<CollectableCom>()->wasCollected = true;
    first->destroy();  // the records go back; the glue's recycle sets r
    Entity* second = added(TemplateType::of<HealthCollectableTemplate>());
    EXPECT_FALSE(second->get<BodyDisplayGlueCom>()->r);
    EXPECT_FALSE(second->get<CollectableCom>()->speed);
    EXPECT_FALSE(second->get<CollectableCom>()->wasCollected);
    EXPECT_TRUE(second->get<CollectableCom>()->health);
}

// Grows in from ten times its size in 0.25 s, breathes from 0.5 s (half size at 1 s, full at 1.5 s),
// and from 5.5 s pulses twice as fast, flushing red.
TEST_F(CollectableTemplatesTest, TheViewPopsInBreathesThenPulsesRed) {
    const std::size_t listed = battle.tweens().size();
    platform::SceneNode& view =
        *added(TemplateType::of<NukeCollectableTemplate>())->get<DisplayCom>()->instance;
    EXPECT_EQ(battle.tweens().size(), listed + 3);
    struct Moment {
        int ms;
        float scale, alpha, red;
    };
    const std::vector<Moment> moments = {
        {0, 10, 0, 1},      {125, 5.5f, 0.5f, 1}, {250, 1, 1, 1},     {500, 1, 1, 1},  {750, 0.75f, 1, 1},
        {1000, 0.5f, 1, 1}, {1500, 1, 1, 1},      {5000, 0.5f, 1, 1}, {5500, 1, 1, 1}, {5625, 0.75f, 1, 1.5f},
        {5750, 0.5f, 1, 2}, {6000, 1, 1, 1},      {6250, 0.5f, 1, 2},
    };
    int now = 0;
    for (const Moment& m : moments) {
        battle.step((m.ms - now) / 25, 25);
        now = m.ms;
        SCOPED_TRACE(m.ms);
        EXPECT_NEAR(view.scaleX, m.scale, 1e-3);
        EXPECT_NEAR(view.scaleY, m.scale, 1e-3);
        EXPECT_NEAR(view.alpha, m.alpha, 1e-3);
        EXPECT_NEAR(view.colour.r, m.red, 1e-3);
        EXPECT_EQ(view.colour.g, 1);
    }
}

// The tweens are listed with the actor space: a paused space holds the view where it is.
TEST_F(CollectableTemplatesTest, ThePulsesHoldWhileTheSpaceIsPaused) {
    platform::SceneNode& view =
        *added(TemplateType::of<TurboCollectableTemplate>())->get<DisplayCom>()->instance;
    battle.step(30, 25);  // 0.75 s: half-way down the first breath
    battle.space().setActive(false);
    battle.step(200, 25);  // 5 s paused: no warning pulse either
    EXPECT_NEAR(view.scaleX, 0.75, 1e-3);
    EXPECT_EQ(view.colour.r, 1);
    battle.space().setActive(true);
    battle.step(10, 25);
    EXPECT_NEAR(view.scaleX, 0.5, 1e-3);
}

// The body stays where the template was asked for; the bounds component has the level's edge pull it in.
TEST_F(CollectableTemplatesTest, APickupOutsideTheLevelIsMarkedForTheBoundsClamp) {
    Entity* pickup = added(TemplateType::of<MoneyCollectableTemplate>(), -40, 700);
    EXPECT_DOUBLE_EQ(pickup->get<BodyCom>()->instance->x(), -40);
    EXPECT_DOUBLE_EQ(pickup->get<BodyCom>()->instance->y(), 700);
    ASSERT_TRUE(pickup->has<KeepWithinBoundsCom>());
    EXPECT_EQ(pickup->get<KeepWithinBoundsCom>()->bounds, &ActorConstants::LEVEL_BOUNDS);
}

TEST_F(CollectableTemplatesTest, WithoutAFreeBodyNothingIsMade) {
    battle.takeEveryBody();
    const auto stock = battle.stock();
    for (const PickupCase& c : PICKUPS())
        EXPECT_EQ(make(c.type), nullptr) << c.type.name();
    battle.factories().createCollectable(TemplateType::of<RifleCollectableTemplate>(), 1, 2);
    EXPECT_TRUE(battle.engine().entities().empty());
    EXPECT_EQ(battle.stock(), stock);
    battle.physics().clear();
}

// Pickups that come and go, with their views half-way through their tweens, hand back everything they
// took: entities, records, bodies, scene blocks and tweens.
TEST_F(CollectableTemplatesTest, PickupsThatGoGiveEverythingBack) {
    auto round = [&]() {
        for (const PickupCase& c : PICKUPS())
            added(c.type, 480, 320);
        battle.step(40, 25);  // 1 s: the slow pulse runs, the warning waits
        battle.engine().removeAllEntities();
    };
    round();
    const auto start = battle.stock();
    for (int i = 0; i < 50; ++i)
        round();
    EXPECT_EQ(battle.stock(), start);
}

}  // namespace
