// The systems that wire actors to the platform, each in an actor engine with the systems it runs with:
// bodies into the physics world, views into the actor layer by draw layer, views glued to bodies,
// velocities, the level's bounds, lifetimes, speech bubbles and the game camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "G.h"
#include "app/BodyPool.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/CameraSourceCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/KeepWithinBoundsCom.h"
#include "game/battle/actors/components/LinearVelocityCom.h"
#include "game/battle/actors/components/PlayerCom.h"
#include "game/battle/actors/components/SpeechCom.h"
#include "game/battle/actors/components/TimeToLiveCom.h"
#include "game/battle/actors/systems/CameraSourceSystem.h"
#include "game/battle/actors/systems/DisplaySystem.h"
#include "game/battle/actors/systems/KeepInBoundsSystem.h"
#include "game/battle/actors/systems/LinearVelocitySystem.h"
#include "game/battle/actors/systems/PhysicsBodySystem.h"
#include "game/battle/actors/systems/PlayerDamagedSystem.h"
#include "game/battle/actors/systems/SpeechSystem.h"
#include "game/battle/actors/systems/TimeToLiveSystem.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneNode.h"

namespace {

// A pooled actor as the templates make one, not yet added.
Entity* makeActor() {
    // The entity comes from whichever engine ActorServices currently names, so a battle has to be
    // started before this is called.
    return ActorServices::engine()->createPoolableEntity();
}

// Gives the actor a pooled body, with position and rotation set on every call because an earlier
// actor may have left its own there. The body is not in the physics world yet: that waits until
// the entity joins an engine running a system that puts it there. The returned pointer is borrowed
// from the pool and can still be read after the actor is destroyed.
platform::PhysicsBody* withBody(Entity* actor, double x, double y,
                                platform::BodyType type = platform::BodyType::Dynamic) {
    platform::PhysicsBody* body = BodyPool::createBody(4, {}, nullptr, false, type);
    body->setPosition(x, y);
    body->setRotation(0);
    auto* com = actor->createComponent<BodyCom>();
    com->instance = body;
    actor->add(com);
    return body;
}

// The component's instance keeps the node alive and the caller gets a plain pointer. A test that
// looks at the view after destroying the actor must hold the instance itself, as the DisplaySystem
// test does.
platform::SceneNode* withView(Entity* actor, int z, const char* name = "") {
    auto* display = actor->createComponent<DisplayCom>();
    display->instance = platform::SceneNode::create(name);
    display->z = z;
    actor->add(display);
    return display->instance.get();
}

// A pooled body counts as free when it is not in a world, so one created but not yet listed is
// still counted as free.
std::size_t freeBodies() {
    std::size_t free = 0;
    for (std::size_t i = 0; i < BodyPool::size(); ++i)
        free += BodyPool::bodyAt(i)->isInWorld() ? 0 : 1;
    return free;
}

// --- PhysicsBodySystem ---

TEST(PhysicsBodySystem, ABodyIsInTheWorldWithItsEntityWhileTheEntityIsListed) {
    ActorEngineFixture battle;
    battle.start<PhysicsBodySystem>();
    // Taken before the actor is made and compared as a difference, so the test doesn't depend on
    // the pool's size or on what else is using it.
    const std::size_t free = freeBodies();
    Entity* actor = makeActor();
    platform::PhysicsBody* body = withBody(actor, 10, 20);
    EXPECT_FALSE(body->isInWorld());
    battle.engine().addEntity(actor);
    EXPECT_TRUE(battle.physics().contains(*body));
    EXPECT_EQ(body->userData(), actor);
    EXPECT_EQ(freeBodies(), free - 1);

    // Leaving the engine must undo both halves of the wiring. User data left behind would point
    // the body's next contact at an actor that is gone.
    actor->destroy();
    EXPECT_FALSE(body->isInWorld());
    EXPECT_EQ(body->userData(), nullptr);
    EXPECT_EQ(freeBodies(), free);  // free for the next actor
}

// The glue copies what its flags ask for, when the view is listed and at every update; the system runs
// first in the frame, so the view shows where the body was after the previous step.
TEST(PhysicsBodySystem, TheGlueCopiesPositionAndRotationAsItsFlagsSay) {
    struct Case {
        bool xy;
        bool r;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "xy " << c.xy << " r " << c.r);
        ActorEngineFixture battle;
        battle.start<PhysicsBodySystem>();
        Entity* actor = makeActor();
        platform::PhysicsBody* body = withBody(actor, 30, 40, platform::BodyType::Kinematic);
        body->setRotation(0.5);
        platform::SceneNode* view = withView(actor, 7);
        auto* glue = actor->createComponent<BodyDisplayGlueCom>();
        glue->xy = c.xy;
        glue->r = c.r;
        actor->add(glue);
        battle.engine().addEntity(actor);
        // Checked before any step, so this covers the copy made when the entity is added. An axis
        // whose flag is off keeps the new node's 0.
        EXPECT_FLOAT_EQ(view->x, c.xy ? 30 : 0);
        EXPECT_FLOAT_EQ(view->rotation, c.r ? 0.5f : 0);

        body->setVelocity(600, 0);
        // One step of 100 ms at 600 units a second moves the body at most 60 units, from 30 to 90,
        // less the drag. That is why the check below asks for more than 60 and not for an exact
        // place.
        battle.step(1, 100);  // the view was glued before the step moved the body
        EXPECT_FLOAT_EQ(view->x, c.xy ? 30 : 0);
        const auto moved = static_cast<float>(body->x());
        EXPECT_GT(moved, 60);
        // A step of zero time runs the systems without moving the body, so the view must now catch
        // up with exactly the position read above.
        battle.step(1, 0);
        EXPECT_FLOAT_EQ(view->x, c.xy ? moved : 0);
    }
}

// --- DisplaySystem ---

TEST(DisplaySystem, ViewsGoBehindHigherLayersAndInFrontOfTheirOwn) {
    ActorEngineFixture battle;
    battle.start<DisplaySystem>();
    auto add = [&](int z, const char* name) {
        Entity* actor = makeActor();
        platform::SceneNode* view = withView(actor, z, name);
        // Switched off first, so that the check after addEntity proves the system turns the view
        // on.
        view->active = false;
        battle.engine().addEntity(actor);
        EXPECT_TRUE(view->active);
        return actor;
    };
    add(6, "first6");
    add(7, "seven");
    add(6, "second6");
    auto order = [&]() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < battle.space().root()->numChildren(); ++i)
            names.push_back(battle.space().root()->childAt(i)->name);
        return names;
    };
    // The second view of layer 6 arrives after layer 7 but goes behind it, and in front of the
    // earlier 6. Views of equal layer therefore keep the order in which they came.
    EXPECT_EQ(order(), (std::vector<std::string>{"first6", "second6", "seven"}));
    Entity* decal = add(2, "decal");
    EXPECT_EQ(order(), (std::vector<std::string>{"decal", "first6", "second6", "seven"}));

    // A child the system never placed counts as layer 0: a new view stops in front of it.
    battle.space().root()->addChildAt(platform::SceneNode::create("stranger"), 0);
    add(1, "floor");
    EXPECT_EQ(order(),
              (std::vector<std::string>{"stranger", "floor", "decal", "first6", "second6", "seven"}));

    const platform::SceneNodePtr view = decal->get<DisplayCom>()->instance;  // kept past the actor
    decal->destroy();
    // The node outlives its actor here, so it can be seen that the system switched it off and took
    // it out of the layer, leaving the others in order.
    EXPECT_FALSE(view->active);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_EQ(order(), (std::vector<std::string>{"stranger", "floor", "first6", "second6", "seven"}));
}

// --- LinearVelocitySystem ---

// The velocity is set again every frame, so the world's drag takes only one step's share of it.
TEST(LinearVelocitySystem, SetsTheBodysVelocitiesEveryFrame) {
    ActorEngineFixture battle;
    battle.start<PhysicsBodySystem, LinearVelocitySystem>();
    Entity* actor = makeActor();
    platform::PhysicsBody* body = withBody(actor, 0, 0, platform::BodyType::Kinematic);
    auto* velocity = actor->createComponent<LinearVelocityCom>();
    velocity->vx = 100;
    velocity->vr = 2;
    actor->add(velocity);
    battle.engine().addEntity(actor);
    battle.step();
    const double perStep = body->x();
    // 100 units a second over 16 ms is 1.6 units, and dividing by 1 + 0.016 * 2 = 1.032 for the
    // drag gives about 1.550.
    EXPECT_NEAR(perStep, 1.6 / (1 + 0.016 * 2), 1e-3);  // one step of the world's linear drag
    battle.step();
    // Twice the first distance holds only if the velocity is set again. Left to decay, the second
    // step would cover about 1.550 / 1.032 = 1.502 units, well outside the tolerance.
    EXPECT_NEAR(body->x(), 2 * perStep, 1e-3);
    // 2 radians a second over 16 ms is 0.032, and the angular drag divides it by 1.0256. Two steps
    // give about 0.0624.
    EXPECT_NEAR(body->rotation(), 2 * 0.032 / (1 + 0.016 * 1.6), 1e-3);
}

// --- KeepInBoundsSystem ---

TEST(KeepInBoundsSystem, PutsBodiesBackOnTheLevelsEdgeInTheSameFrame) {
    struct Case {
        double x, y, toX, toY;
    };
    // The level runs from 0 to 960 across and 0 to 640 down. The first three start outside on one
    // axis or both, and each axis is clamped by itself: (480, 700) keeps its x and gets y 640. The
    // last two, on the corner and inside, must not move.
    const Case cases[] = {{-10, 320, 0, 320},
                          {480, 700, 480, 640},
                          {1000, -5, 960, 0},
                          {960, 640, 960, 640},
                          {12.5, 33, 12.5, 33}};
    ActorEngineFixture battle;
    battle.start<PhysicsBodySystem, KeepInBoundsSystem>();
    std::vector<platform::PhysicsBody*> bodies;
    for (const Case& c : cases) {
        Entity* actor = makeActor();
        bodies.push_back(withBody(actor, c.x, c.y, platform::BodyType::Kinematic));
        auto* keep = actor->createComponent<KeepWithinBoundsCom>();
        actor->add(keep);
        battle.engine().addEntity(actor);
    }
    // A body outside on both axes without the component shows that the component, and not the
    // physics world, does the clamping.
    Entity* loose = makeActor();
    platform::PhysicsBody* free = withBody(loose, -10, 700, platform::BodyType::Kinematic);
    battle.engine().addEntity(loose);
    // A single step for all the actors: a correction that arrived a frame late would fail here.
    battle.step();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bodies[i]->x(), cases[i].toX, 1e-4);
        EXPECT_NEAR(bodies[i]->y(), cases[i].toY, 1e-4);
    }
    EXPECT_NEAR(free->x(), -10, 1e-4);  // without the component, left where it is
}

// --- TimeToLiveSystem ---

TEST(TimeToLiveSystem, EndsAnActorAtTheFirstUpdateAtOrBelowZero) {
    struct Case {
        double seconds;
        int lastFrameAlive;  // 16 ms frames
    };
    // The time is subtracted first and then compared. 0.016 reaches 0 in the first frame and ends
    // there, while 0.017 leaves 0.001 and lasts one frame more. 0.05 leaves 0.002 after three
    // frames and ends in the fourth. A start at 0 or below still waits for the first update.
    for (const Case c : {Case{0, 0}, Case{-1, 0}, Case{0.016, 0}, Case{0.017, 1}, Case{0.05, 3}}) {
        SCOPED_TRACE(c.seconds);
        ActorEngineFixture battle;
        battle.start<TimeToLiveSystem>();
        Entity* actor = makeActor();
        auto* life = actor->createComponent<TimeToLiveCom>();
        life->seconds = c.seconds;
        actor->add(life);
        battle.engine().addEntity(actor);
        // For a count of 0 this runs no frame, so the check that follows shows that adding the
        // actor does not end it at once.
        battle.step(c.lastFrameAlive);
        EXPECT_EQ(actor->space, &battle.engine());
        battle.step();
        EXPECT_EQ(battle.engine().entityList.head, nullptr);
    }
}

TEST(TimeToLiveSystem, NothingAgesWhileTheSpaceIsInactive) {
    ActorEngineFixture battle;
    battle.start<TimeToLiveSystem>();
    Entity* actor = makeActor();
    auto* life = actor->createComponent<TimeToLiveCom>();
    life->seconds = 0.02;
    actor->add(life);
    battle.engine().addEntity(actor);
    battle.space().setActive(false);
    // Ten frames are 160 ms, eight times the 0.02 s this actor has left, so any ageing would be
    // plain to see.
    battle.step(10);
    EXPECT_DOUBLE_EQ(life->seconds, 0.02);
}

// --- SpeechSystem ---

TEST(SpeechSystem, KeepsBubblesOnTheLivingSurvivor) {
    ActorEngineFixture battle;
    battle.start<SpeechSystem>();
    // The bubble has a view and no body: its position comes from the survivor's body alone.
    Entity* bubble = makeActor();
    platform::SceneNode* view = withView(bubble, 5);
    bubble->add(bubble->createComponent<SpeechCom>());
    battle.engine().addEntity(bubble);

    battle.step();  // no survivor
    EXPECT_FLOAT_EQ(view->x, 0);
    Entity* survivor = battle.addPlayer(300, 200);
    // The flag is static and PlayerDamagedSystem isn't running in this engine, so the test sets it
    // by hand. It has to be put back to true, as is done below, because it outlives the battle.
    PlayerDamagedSystem::isAlive = false;
    battle.step();
    EXPECT_FLOAT_EQ(view->x, 0);
    PlayerDamagedSystem::isAlive = true;
    battle.step();
    EXPECT_FLOAT_EQ(view->x, 300);
    EXPECT_FLOAT_EQ(view->y, 200);
    // No system here moves bodies, so the new place is set directly. The bubble must follow it at
    // the next frame, not just take its place once.
    survivor->get<BodyCom>()->instance->setPosition(310, 190);
    battle.step();
    EXPECT_FLOAT_EQ(view->x, 310);
    EXPECT_FLOAT_EQ(view->y, 190);
}

// --- CameraSourceSystem ---

class CameraSourceSystemTest : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so every test starts with its own
    // battle and no survivor in it.
    void SetUp() override { battle.start<CameraSourceSystem>(); }
    platform::SceneNode& camera() { return *G::camera()->node(); }

    ActorEngineFixture battle;
};

TEST_F(CameraSourceSystemTest, JumpsOntoTheSurvivorWhenItComes) {
    Entity* survivor = battle.addPlayer(300, 200);
    // No step has run yet: the jump happens as the survivor is added. focusOnAdded is cleared by
    // it, which leaves later movement to the chase.
    EXPECT_FLOAT_EQ(camera().x, 300);
    EXPECT_FLOAT_EQ(camera().y, 200);
    EXPECT_FALSE(survivor->get<CameraSourceCom>()->focusOnAdded);
}

// The chase closes gap * time * chaseMultiplier (4) a frame, truncated towards zero.
TEST_F(CameraSourceSystemTest, ChasesInWholeUnits) {
    struct Case {
        double gap;
        int ms;
        float moved;
    };
    Entity* survivor = battle.addPlayer(480, 320);
    platform::PhysicsBody& body = *survivor->get<BodyCom>()->instance;
    // A gap of 100 for 20 ms gives 100 * 0.02 * 4 = 8. A gap of 10 gives 0.8, cut to 0, so a
    // camera this close stays put. 30 for 16 ms gives 1.92, cut to 1, and -30 gives -1, where
    // rounding down would give -2.
    for (const Case c :
         {Case{10, 20, 0}, Case{100, 20, 8}, Case{-100, 20, -8}, Case{30, 16, 1}, Case{-30, 16, -1}}) {
        SCOPED_TRACE(c.gap);
        // The camera goes back to the start each time, since the round before may have moved it
        // and the gap is measured from here.
        camera().setPosition(480, 320);
        body.setPosition(480 + c.gap, 320 + c.gap);
        battle.step(1, c.ms);
        EXPECT_FLOAT_EQ(camera().x, 480 + c.moved);
        EXPECT_FLOAT_EQ(camera().y, 320 + c.moved);
    }
}

// The survivor's bounds reach 64 beyond the level (-64 to 1024 by -64 to 704); at the screen zoom 2 a
// 960 by 640 window shows 240 by 160 units either side of the camera.
TEST(CameraSourceSystem, KeepsTheViewInsideTheBounds) {
    struct Case {
        double x, y;
        float cameraX, cameraY;
    };
    // 960 / 2 / 2 = 240 and 640 / 2 / 2 = 160 are the half sizes of the view. The camera's least
    // place is therefore -64 + 240 = 176 by -64 + 160 = 96, and its greatest is 1024 - 240 = 784
    // by 704 - 160 = 544. The middle case lies between them and is left alone.
    for (const Case c : {Case{100, 60, 176, 96}, Case{950, 630, 784, 544}, Case{480, 320, 480, 320}}) {
        SCOPED_TRACE(c.x);
        ActorEngineFixture battle;
        battle.start<CameraSourceSystem>();
        battle.addPlayer(c.x, c.y);
        battle.step();
        EXPECT_FLOAT_EQ(G::camera()->node()->x, c.cameraX);
        EXPECT_FLOAT_EQ(G::camera()->node()->y, c.cameraY);
    }
}

// Full zoom while the target is nearer than range / sqrt(2) or there is none, 0.75 of it beyond;
// each frame closes (target - zoom) * time.
TEST_F(CameraSourceSystemTest, ZoomsOutForFarTargets) {
    struct Case {
        double dist2;
        double from;
        double to;
    };
    // Has to agree with the range the system works from: the two middle cases lie 1 apart in
    // squared distance, on either side of the threshold.
    const double range = 350;
    Entity* survivor = battle.addPlayer(480, 320);
    PlayerCom& player = *survivor->get<PlayerCom>();
    const double full = G::screenZoom();
    // The expected zooms below are worked out for a full zoom of 2, so any other value stops the
    // test here.
    ASSERT_DOUBLE_EQ(full, 2);
    // The distances are squared: range squared is 122500 and the threshold is half of it, 61250.
    // Just below, the target is 2, and 1.5 + (2 - 1.5) * 0.1 = 1.55. At the threshold itself the
    // target is already 0.75 * 2 = 1.5, and 2 + (1.5 - 2) * 0.1 = 1.95.
    for (const Case c : {Case{0, 1, 1.1}, Case{range * range / 2 - 1, 1.5, 1.55},
                         Case{range * range / 2, 2, 1.95}, Case{range * range, 2, 1.95}}) {
        SCOPED_TRACE(c.dist2);
        G::camera()->zoom = static_cast<float>(c.from);
        // Written by hand, as only the camera system was started here and the test needs exact
        // values around the threshold.
        player._dist2ToEnemy = c.dist2;
        battle.step(1, 100);
        EXPECT_NEAR(G::camera()->zoom, c.to, 1e-6);
    }
}

}  // namespace
