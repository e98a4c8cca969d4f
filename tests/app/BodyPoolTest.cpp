/*
 * Checks the static pool of circle bodies: which body it hands out, what it resets on reuse and
 * how it grows. A body counts as taken while it is in a physics world, so the tests take one by
 * adding it and free it by removing it. Asking for a body reserves nothing by itself. Each test
 * starts from a pool of 150 and empties its world at the end.
 */
#include <gtest/gtest.h>

#include "app/BodyPool.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

class BodyPoolTest : public ::testing::Test {
protected:
    void SetUp() override { BodyPool::initPool(150); }
    // The pool is static and outlives the fixture, while the world goes with it. Clearing the
    // world first takes the bodies out before it is destroyed.
    void TearDown() override { world.clear(); }
    platform::PhysicsWorld world;
    platform::PhysicsCallbackType enemies;
    platform::PhysicsCallbackType projectiles;
    platform::ShapeFilter filter{2, 4, 1, -1};
};

TEST_F(BodyPoolTest, HoldsOneHundredFiftyFreshCircles) {
    ASSERT_EQ(BodyPool::size(), 150u);
    for (std::size_t i = 0; i < BodyPool::size(); ++i) {
        EXPECT_DOUBLE_EQ(BodyPool::bodyAt(i)->radius(), 1);
        EXPECT_FALSE(BodyPool::bodyAt(i)->isInWorld());
    }
}

TEST_F(BodyPoolTest, HandsOutTheEarliestFreeBodySetUpForTheCaller) {
    platform::PhysicsBody* first =
        BodyPool::createBody(4, filter, &projectiles, true, platform::BodyType::Kinematic);
    EXPECT_EQ(first, BodyPool::bodyAt(0));
    EXPECT_DOUBLE_EQ(first->radius(), 4);
    EXPECT_TRUE(first->isSensor());
    EXPECT_EQ(first->filter(), filter);
    EXPECT_EQ(first->type(), platform::BodyType::Kinematic);
    EXPECT_TRUE(first->hasCallbackType(projectiles));
    // Still free until it joins a world: the same body again.
    EXPECT_EQ(BodyPool::createBody(4, filter, &projectiles, true, platform::BodyType::Kinematic), first);

    // These values are set to tell apart what the next createBody() resets and what it leaves:
    // velocity and rotation return to 0, while position, angular velocity and mass stay.
    first->setPosition(100, 50);
    first->setAngularVelocity(2);
    first->setMass(1000);
    first->setVelocity(5, 5);
    first->setRotation(1);
    world.addBody(*first);
    platform::PhysicsBody* second =
        BodyPool::createBody(8, filter, nullptr, false, platform::BodyType::Dynamic);
    EXPECT_EQ(second, BodyPool::bodyAt(1));

    // Freed again, it is the earliest free one, reset where the pool resets and kept elsewhere.
    world.removeBody(*first);
    platform::PhysicsBody* again =
        BodyPool::createBody(25, filter, &enemies, false, platform::BodyType::Dynamic);
    ASSERT_EQ(again, first);
    EXPECT_FALSE(again->isSensor());
    EXPECT_FALSE(again->hasCallbackType(projectiles));
    EXPECT_TRUE(again->hasCallbackType(enemies));
    EXPECT_DOUBLE_EQ(again->velocityX(), 0);
    EXPECT_DOUBLE_EQ(again->rotation(), 0);
    EXPECT_NEAR(again->x(), 100, 1e-4);
    EXPECT_NEAR(again->angularVelocity(), 2, 1e-4);
    // The mass stays 1000 although the radius has gone from 4 to 25, so a caller that needs
    // another mass must set it.
    EXPECT_NEAR(again->mass(), 1000, 1e-3);

    platform::PhysicsBody* none =
        BodyPool::createBody(4, filter, nullptr, false, platform::BodyType::Dynamic);
    // The body was not added to the world after the last call, so it is handed out again. Passing
    // nullptr as callback type also removes the one left from before.
    EXPECT_EQ(none, first);
    EXPECT_FALSE(none->hasAnyCallbackType());
}

// A heavy wave that needs more than the 150 bodies of start-up gets more, in steps of 50 with one line
// each, up to 600; past that the pool answers nullptr (logged once) until a body is free again.
TEST_F(BodyPoolTest, AFullPoolGrowsInStepsUpToItsLimitThenAnswersNullptr) {
    // Adding the body to the world is what makes the next call move on to another one. The grid
    // has 40 columns 24 apart, so i = 41 lands at (24, 24) and circles of radius 4 placed by one
    // call do not overlap.
    auto takeInto = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            platform::PhysicsBody* body =
                BodyPool::createBody(4, filter, nullptr, false, platform::BodyType::Dynamic);
            ASSERT_NE(body, nullptr);
            body->setPosition(static_cast<double>(i % 40) * 24, static_cast<double>(i / 40) * 24);
            world.addBody(*body);
        }
    };
    takeInto(150);
    // Taking the last free body does not grow the pool; the next request does.
    EXPECT_EQ(BodyPool::size(), 150u) << "no growth while a body was free";

    testing::internal::CaptureStderr();
    platform::PhysicsBody* extra = BodyPool::createBody(4, filter, nullptr, false, platform::BodyType::Dynamic);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(BodyPool::size(), 200u);
    EXPECT_EQ(extra, BodyPool::bodyAt(150)) << "the first of the new bodies";
    EXPECT_NE(log.find("all 150 bodies are in the physics world; the pool grows to 200"), std::string::npos)
        << log;
    EXPECT_DOUBLE_EQ(extra->radius(), 4);

    testing::internal::CaptureStderr();
    // The extra body never joined the world, so it is the first one taken here. These 450 bring
    // the total in the world to 600, with the pool growing from 200 in steps of 50.
    takeInto(BodyPool::MAX_BODIES - 150);
    log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(BodyPool::size(), BodyPool::MAX_BODIES);

    testing::internal::CaptureStderr();
    EXPECT_EQ(BodyPool::createBody(4, filter, nullptr, false, platform::BodyType::Dynamic), nullptr);
    EXPECT_EQ(BodyPool::createBody(4, filter, nullptr, false, platform::BodyType::Dynamic), nullptr);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("all 600 bodies"), std::string::npos) << log;
    // The first and last match being at the same position means the line occurs once, although two
    // requests failed.
    EXPECT_EQ(log.find("all 600 bodies"), log.rfind("all 600 bodies"));  // logged once
    EXPECT_EQ(BodyPool::size(), BodyPool::MAX_BODIES);

    // With the pool at its limit, this is the one free body, so the next request must return it
    // from the middle of the pool.
    world.removeBody(*BodyPool::bodyAt(70));
    EXPECT_EQ(BodyPool::createBody(4, filter, nullptr, false, platform::BodyType::Dynamic),
              BodyPool::bodyAt(70));
}

}  // namespace
