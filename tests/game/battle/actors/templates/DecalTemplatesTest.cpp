// The blood decals and the gibs as the template registry builds them: images in turn (per template and
// battle for the decals, per class across battles for the gibs), turns and end scales from their draws,
// their tweens and lifetimes, the gibs' throw and the splats they drop along their flight, with and
// without a pause.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/BodyPool.h"
#include "framework/entities/EntityEngine.h"
#include "framework/math/Angle.h"
#include "game/battle/ActorServices.h"
#include "game/battle/TweenManager.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/TimeToLiveCom.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/TemplateTestSupport.h"
#include "game/battle/actors/templates/decals/BigBloodSplat.h"
#include "game/battle/actors/templates/decals/BigMarthaBloodSplat.h"
#include "game/battle/actors/templates/decals/BloodSplat.h"
#include "game/battle/actors/templates/decals/MarthaBloodSplat.h"
#include "game/battle/actors/templates/decals/RandomGibEffect.h"
#include "game/battle/actors/templates/decals/RandomMarthaGibEffect.h"
#include "game/battle/actors/templates/enemies/Spore.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/battle/support/BodiesInTheWorld.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/tween/Tweener.h"

namespace {

using templatetest::componentOrder;
using templatetest::drawsSince;
using templatetest::entryOf;
using templatetest::imageOf;
using templatetest::nextDrawIs;

const TemplateType BLOOD = TemplateType::of<BloodSplat>();
const TemplateType BIG_BLOOD = TemplateType::of<BigBloodSplat>();
const TemplateType MARTHA = TemplateType::of<MarthaBloodSplat>();
const TemplateType BIG_MARTHA = TemplateType::of<BigMarthaBloodSplat>();
const TemplateType GIB = TemplateType::of<RandomGibEffect>();
const TemplateType MARTHA_GIB = TemplateType::of<RandomMarthaGibEffect>();

class DecalTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { battle.startWith({ActorSpace::SystemEntry::of<BodiesInTheWorld>()}); }

    Entity* decal(TemplateType type, double x = 200, double y = 100, double dx = 0, double dy = 0) {
        battle.factories().createDecal(type, x, y, dx, dy);
        return battle.engine().entityList.tail;
    }
    // The gib (its first splat joined the engine while it was made, before it).
    Entity* gib(TemplateType type, double x = 400, double y = 300) {
        battle.factories().createEffect(type, x, y, 0, 0);
        return battle.engine().entityList.tail;
    }
    // The decals in the engine, oldest first.
    std::vector<Entity*> decals() {
        std::vector<Entity*> found;
        for (Entity* entity = battle.engine().entityList.head; entity; entity = entity->next) {
            if (!entity->has<BodyCom>() && entity->has<DisplayCom>() && entity->get<DisplayCom>()->z == 2)
                found.push_back(entity);
        }
        return found;
    }
    static platform::SceneNode& nodeOf(Entity* entity) { return *entity->get<DisplayCom>()->instance; }
    void run(double seconds) { battle.step(1, static_cast<int>(std::lround(seconds * 1000))); }

    ActorEngineFixture battle{/*seed*/ 3};
};

TEST_F(DecalTemplatesTest, ADecalLiesOnTheFloorAtItsPoint) {
    for (TemplateType type : {BLOOD, BIG_BLOOD, MARTHA, BIG_MARTHA}) {
        SCOPED_TRACE(type.name());
        Entity* splat = decal(type, 321, 123, 3, 4);
        EXPECT_NE(splat->pool, nullptr);
        EXPECT_EQ(componentOrder(*splat),
                  (std::vector<ClassKey>{ClassKey::of<TimeToLiveCom>(), ClassKey::of<DisplayCom>()}));
        EXPECT_EQ(splat->get<TimeToLiveCom>()->seconds, 5);
        EXPECT_EQ(splat->get<DisplayCom>()->z, 2);
        const platform::SceneNode& node = nodeOf(splat);
        EXPECT_FLOAT_EQ(node.x, 321);
        EXPECT_FLOAT_EQ(node.y, 123);
        EXPECT_FLOAT_EQ(node.scaleX, 0.1f);
        EXPECT_FLOAT_EQ(node.scaleY, 0.1f);
        EXPECT_EQ(node.alpha, 1);
        EXPECT_EQ(node.numChildren(), 0u);
    }
}

// Each decal class shows its images in turn, counting for itself; the next battle's registry starts every
// class at its first image again.
TEST_F(DecalTemplatesTest, EachDecalClassShowsItsImagesInTurnWithinABattle) {
    struct Turn {
        TemplateType type;
        std::vector<std::string> images;
    };
    const Turn turns[] = {
        {BLOOD, {"BloodSplat0", "BloodSplat1", "BloodSplat2", "BloodSplat3", "BloodSplat4", "BloodSplat0"}},
        {BIG_BLOOD, {"BloodExplosion0", "BloodExplosion1", "BloodExplosion2", "BloodExplosion0"}},
        {MARTHA, {"MarthaSplat0", "MarthaSplat1", "MarthaSplat0"}},
        {BIG_MARTHA, {"MarthaExplosion0", "MarthaExplosion1", "MarthaExplosion0"}},
    };
    // The classes take turns, so that each one's counter is seen to move on by itself.
    std::vector<std::vector<std::string>> shown(std::size(turns));
    for (std::size_t i = 0; i < 6; ++i) {
        for (std::size_t t = 0; t < std::size(turns); ++t) {
            if (i < turns[t].images.size())
                shown[t].push_back(imageOf(nodeOf(decal(turns[t].type))));
        }
    }
    for (std::size_t t = 0; t < std::size(turns); ++t)
        EXPECT_EQ(shown[t], turns[t].images) << turns[t].type.name();

    Factories nextBattle;
    for (const Turn& turn : turns) {
        nextBattle.createDecal(turn.type, 0, 0, 0, 0);
        EXPECT_EQ(imageOf(nodeOf(battle.engine().entityList.tail)), turn.images[0]) << turn.type.name();
    }
}

TEST_F(DecalTemplatesTest, ASmallSplatIsTurnedAlongItsDirection) {
    struct Turn {
        double dx, dy;
        float rotation;
    };
    const Turn turns[] = {{0, 0, 0},
                          {5, 0, 0},
                          {0, 3, static_cast<float>(M_PI / 2)},
                          {-2, 0, static_cast<float>(M_PI)},
                          {1, -1, static_cast<float>(-M_PI / 4)}};
    for (TemplateType type : {BLOOD, MARTHA}) {
        for (const Turn& turn : turns) {
            SCOPED_TRACE(type.name() + " " + std::to_string(turn.dx) + "," + std::to_string(turn.dy));
            const int before = Random::cursor();
            EXPECT_FLOAT_EQ(nodeOf(decal(type, 0, 0, turn.dx, turn.dy)).rotation, turn.rotation);
            EXPECT_EQ(drawsSince(before), 1);  // the end scale
        }
    }
}

// The large pools draw their turn first and their end scale second; the direction is not used.
TEST_F(DecalTemplatesTest, ALargePoolDrawsItsTurnThenItsScale) {
    for (TemplateType type : {BIG_BLOOD, BIG_MARTHA}) {
        SCOPED_TRACE(type.name());
        nextDrawIs(9);  // then 69 follows in the table
        ASSERT_EQ(randomtable::K[static_cast<std::size_t>(entryOf(9) + 1)], 69);
        const int before = Random::cursor();
        Entity* pool = decal(type, 0, 0, 1, 0);
        EXPECT_EQ(drawsSince(before), 2);
        EXPECT_FLOAT_EQ(nodeOf(pool).rotation, static_cast<float>(Random::entry(entryOf(9)) * Angle::TWO_PI));
        run(0.25);
        const float scale = type == BIG_BLOOD ? 2 : 0.65f;  // from the second draw, 0.69
        EXPECT_FLOAT_EQ(nodeOf(pool).scaleX, scale);
    }
}

TEST_F(DecalTemplatesTest, TheEndScalesSplitAtTheEdgesOfTheirDraws) {
    struct Edge {
        TemplateType type;
        int k;  // the scale's draw, in hundredths
        float scale;
    };
    const Edge edges[] = {
        {BLOOD, 80, 1.5f},  {BLOOD, 78, 0.5f},  {MARTHA, 80, 1.5f},      {MARTHA, 78, 0.5f},
        {BIG_BLOOD, 67, 2}, {BIG_BLOOD, 64, 1}, {BIG_MARTHA, 74, 0.65f}, {BIG_MARTHA, 75, 1.65f},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.type.name() + " " + std::to_string(edge.k));
        const bool big = edge.type == BIG_BLOOD || edge.type == BIG_MARTHA;
        nextDrawIs(edge.k);
        if (big)
            Random::setCursor(Random::cursor() - 1);  // the turn takes the draw before
        Entity* splat = decal(edge.type);
        run(big ? 0.25 : 0.5);
        EXPECT_FLOAT_EQ(nodeOf(splat).scaleX, edge.scale);
        EXPECT_FLOAT_EQ(nodeOf(splat).scaleY, edge.scale);
    }
}

// A decal grows to its end scale (quadratic ease-out), lies, fades linearly over its last 2 s; both tweens
// stand still while the battle is paused.
TEST_F(DecalTemplatesTest, ADecalGrowsLiesAndFadesPausingWithTheBattle) {
    nextDrawIs(5);  // end scale 0.5
    const platform::SceneNode& node = nodeOf(decal(BLOOD));
    templatetest::expectTimeline(battle, [&]() { return node.scaleX; },
                                 {{0.25, 0.1f + 0.4f * 0.75f}, {2, 0.1f + 0.4f * 0.75f, true}, {0.25, 0.5f}});
    templatetest::expectTimeline(battle, [&]() { return node.alpha; },
                                 {{2.5, 1}, {1, 0.5f}, {5, 0.5f, true}, {1, 0}});
}

TEST_F(DecalTemplatesTest, AGibIsAThrownBodyPartThatFadesAfterThreeSeconds) {
    for (TemplateType type : {GIB, MARTHA_GIB}) {
        SCOPED_TRACE(type.name());
        Entity* part = gib(type, 400, 300);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(componentOrder(*part),
                  (std::vector<ClassKey>{ClassKey::of<DisplayCom>(), ClassKey::of<BodyCom>(),
                                         ClassKey::of<BodyDisplayGlueCom>(), ClassKey::of<TimeToLiveCom>()}));
        EXPECT_EQ(part->get<DisplayCom>()->z, 3);
        EXPECT_EQ(part->get<TimeToLiveCom>()->seconds, 4);
        EXPECT_TRUE(part->get<BodyDisplayGlueCom>()->xy);
        EXPECT_TRUE(part->get<BodyDisplayGlueCom>()->r);
        const platform::PhysicsBody& body = *part->get<BodyCom>()->instance;
        EXPECT_EQ(body.radius(), 4);
        EXPECT_EQ(body.filter(), (platform::ShapeFilter{-1, -1, -1, -1}));
        EXPECT_FALSE(body.hasAnyCallbackType());
        EXPECT_FALSE(body.isSensor());
        EXPECT_EQ(body.type(), platform::BodyType::Dynamic);
        EXPECT_TRUE(body.isInWorld());
        const platform::SceneNode& node = nodeOf(part);
        EXPECT_FLOAT_EQ(node.x, 400);
        EXPECT_FLOAT_EQ(node.y, 300);
        if (type == MARTHA_GIB)
            EXPECT_EQ(imageOf(node), "MarthaGib");
        else
            EXPECT_EQ(imageOf(node).substr(0, 3), "Gib");
        templatetest::expectTimeline(battle, [&]() { return node.alpha; },
                                     {{2.999, 1}, {0.501, 0.5f}, {0.5, 0}});
    }
}

// Four draws, in this order: velocity x and y (whole units a second from -400 to 400), the turn, and the
// spin (-2 TWO_PI plus a whole number of radians a second, so never a whole number itself).
TEST_F(DecalTemplatesTest, AGibIsThrownWithFourDrawsInOrder) {
    RandomGibEffect walkers;
    RandomMarthaGibEffect exploders;
    for (int start = 0; start < Random::SIZE; ++start) {
        SCOPED_TRACE(start);
        Random::setCursor(start);
        // Made by the template itself, so that the body is read before the physics world holds it.
        Entity* part = start % 2 ? walkers.create(400, 300, 0, 0) : exploders.create(400, 300, 0, 0);
        const platform::PhysicsBody& body = *part->get<BodyCom>()->instance;
        EXPECT_EQ(drawsSince(start), 5);  // then the first splat's scale
        auto r = [start](int n) { return Random::entry((start + n) % Random::SIZE); };
        EXPECT_EQ(body.velocityX(), std::floor(r(1) * 801) - 400);
        EXPECT_EQ(body.velocityY(), std::floor(r(2) * 801) - 400);
        EXPECT_EQ(body.rotation(), r(3) * Angle::TWO_PI);
        EXPECT_EQ(body.angularVelocity(), std::floor(r(4) * (4 * Angle::TWO_PI + 1)) - 2 * Angle::TWO_PI);
        for (double v : {body.velocityX(), body.velocityY()}) {
            EXPECT_EQ(v, std::floor(v));
            EXPECT_LE(std::fabs(v), 400);
        }
        EXPECT_NE(body.angularVelocity(), std::floor(body.angularVelocity()));
        battle.engine().addEntity(part);
        battle.engine().removeAllEntities();
        battle.tweens().clear();
    }
}

// A gib drops a splat at once, then every quarter second up to 1 s: at the body's place of that moment,
// turned along its velocity then, BloodSplat for a walker's gib, MarthaBloodSplat for an exploder's.
TEST_F(DecalTemplatesTest, AGibDropsFiveSplatsAlongItsFlight) {
    for (TemplateType type : {GIB, MARTHA_GIB}) {
        SCOPED_TRACE(type.name());
        battle.engine().removeAllEntities();
        Entity* part = gib(type);
        const platform::PhysicsBody& body = *part->get<BodyCom>()->instance;
        std::vector<Entity*> splats = decals();
        ASSERT_EQ(splats.size(), 1u);
        EXPECT_FLOAT_EQ(nodeOf(splats[0]).x, 400);
        EXPECT_FLOAT_EQ(nodeOf(splats[0]).y, 300);
        std::vector<int> dropFrames;
        for (int frame = 1; frame <= 100; ++frame) {  // 1.6 s
            const double x = body.x(), y = body.y();
            const double vx = body.velocityX(), vy = body.velocityY();
            battle.step();
            const std::vector<Entity*> now = decals();
            if (now.size() == splats.size())
                continue;
            ASSERT_EQ(now.size(), splats.size() + 1);
            dropFrames.push_back(frame);
            const platform::SceneNode& splat = nodeOf(now.back());
            EXPECT_FLOAT_EQ(splat.x, static_cast<float>(x));
            EXPECT_FLOAT_EQ(splat.y, static_cast<float>(y));
            EXPECT_FLOAT_EQ(splat.rotation, static_cast<float>(std::atan2(vy, vx)));
            const std::string image = imageOf(splat);
            EXPECT_EQ(image.substr(0, image.size() - 1), type == GIB ? "BloodSplat" : "MarthaSplat");
            splats = now;
        }
        // 16 ms frames: the timers of 0.25, 0.5, 0.75 and 1 s fire in the frames that pass them.
        EXPECT_EQ(dropFrames, (std::vector<int>{16, 32, 47, 63}));
    }
}

// A pause 0.6 s after a gib is made holds its last two splats back until after the resume.
TEST_F(DecalTemplatesTest, AGibsSplatsWaitForTheBattleToResume) {
    Entity* part = gib(GIB);
    run(0.6);
    EXPECT_EQ(decals().size(), 3u);
    battle.space().setActive(false);
    for (int i = 0; i < 10; ++i)
        run(0.5);
    EXPECT_EQ(decals().size(), 3u);
    battle.space().setActive(true);
    const platform::PhysicsBody& body = *part->get<BodyCom>()->instance;
    const float x = static_cast<float>(body.x());
    run(0.15);
    ASSERT_EQ(decals().size(), 4u);
    EXPECT_FLOAT_EQ(nodeOf(decals().back()).x, x);
    run(0.25);
    EXPECT_EQ(decals().size(), 5u);
}

// The drop timers end with the actor space: a battle that ends in a gib's first second leaves nothing to
// run later.
TEST_F(DecalTemplatesTest, AGibsTimersEndWithItsBattle) {
    gib(GIB);
    run(0.3);
    battle.space().dispose();
    EXPECT_EQ(battle.world().tweener().aliveCount(), 0u);
    battle.world().tweener().advance(2);
}

TEST_F(DecalTemplatesTest, AGibOnTheSpawnersOldBodyHasTheCirclesOwnMass) {
    battle.factories().createEnemy(TemplateType::of<Spore>(), 10, 10);
    Entity* spore = battle.engine().entityList.tail;
    platform::PhysicsBody* body = spore->get<BodyCom>()->instance;
    spore->destroy();
    Entity* part = gib(GIB);
    ASSERT_EQ(part->get<BodyCom>()->instance, body);
    EXPECT_LT(body->mass(), 1);
}

// Decals and gibs made, run through their first second and removed many times leave the pools as they
// found them.
TEST_F(DecalTemplatesTest, DecalsAndGibsGiveBackAllTheyTake) {
    auto round = [&]() {
        for (TemplateType type : {BLOOD, BIG_BLOOD, MARTHA, BIG_MARTHA})
            decal(type);
        gib(GIB);
        gib(MARTHA_GIB);
        run(1.1);
        battle.engine().removeAllEntities();
        battle.tweens().clear();
    };
    round();
    const auto start = battle.stock();
    for (int i = 0; i < 50; ++i)
        round();
    EXPECT_EQ(battle.stock(), start);
}

// The gib counter belongs to the class and runs on across battles: after seven gibs in one battle the next
// battle's first gib shows the image two further on.
TEST(GibCounter, RunsOnAcrossBattles) {
    int first = 0;
    {
        ActorEngineFixture battle;
        battle.startWith({});
        first = RandomGibEffect::nextIndex();
        for (int i = 0; i < 7; ++i)
            battle.factories().createEffect(GIB, 100, 100, 0, 0);
        EXPECT_EQ(RandomGibEffect::nextIndex(), (first + 7) % 5);
    }
    ActorEngineFixture next;
    next.startWith({});
    next.factories().createEffect(GIB, 100, 100, 0, 0);
    Entity* part = next.engine().entityList.tail;
    ASSERT_TRUE(part->has<BodyCom>());
    EXPECT_EQ(templatetest::imageOf(*part->get<DisplayCom>()->instance),
              "Gib" + std::to_string((first + 2) % 5));
}

}  // namespace
