// The seam tests use to install the registries, and the fixture built on it.
#include <gtest/gtest.h>

#include <vector>

#include "G.h"
#include "app/BodyPool.h"
#include "framework/math/Random.h"
#include "framework/scenes/SceneManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine2D.h"
#include "platform/sound/SoundManager.h"
#include "platform/tween/Tweener.h"
#include "support/GTestAccess.h"
#include "support/TestWorld.h"

namespace {

// The state expected both before start-up and after a reset: null pointers, a zoom of 0, and music
// allowed, the one flag whose resting value is true.
void expectEmptyG() {
    EXPECT_EQ(G::renderer(), nullptr);
    EXPECT_EQ(G::camera(), nullptr);
    EXPECT_EQ(G::screen(), nullptr);
    EXPECT_EQ(G::stage(), nullptr);
    EXPECT_EQ(G::sound(), nullptr);
    EXPECT_EQ(G::assets(), nullptr);
    EXPECT_EQ(G::pool(), nullptr);
    EXPECT_EQ(G::save(), nullptr);
    EXPECT_EQ(G::scenes(), nullptr);
    EXPECT_EQ(G::screenZoom(), 0);
    EXPECT_EQ(G::tweener(), nullptr);
    EXPECT_EQ(G::nodeTweens(), nullptr);
    EXPECT_EQ(G::runtime(), nullptr);
    EXPECT_TRUE(G::isMusicAllowed);
}

// Adds the static state held outside G, which a test could also leave changed: the body pool and
// the random cursor.
void expectEmptyRegistries() {
    expectEmptyG();
    EXPECT_EQ(BodyPool::size(), 0u);
    EXPECT_EQ(Random::cursor(), 0);
}

TEST(GTest, AccessorsGiveNothingBeforeStartUp) {
    expectEmptyG();
}

// Whatever a test installed, resetAll leaves nothing behind for the next one.
TEST(GTestAccess, ResetAllEmptiesEveryRegistry) {
    // The address of a local int serves as a non-null value for each pointer. This test never
    // dereferences them, so no real object has to be built.
    int stand = 0;
    auto* any = reinterpret_cast<char*>(&stand);
    GTestAccess::setRenderer(reinterpret_cast<platform::Engine2D*>(any));
    GTestAccess::setCamera(reinterpret_cast<platform::Camera*>(any));
    GTestAccess::setScreen(reinterpret_cast<platform::LetterboxViewport*>(any));
    GTestAccess::setStage(reinterpret_cast<platform::Stage*>(any));
    GTestAccess::setSound(reinterpret_cast<platform::SoundManager*>(any));
    GTestAccess::setAssets(reinterpret_cast<ZipAssetLoader*>(any));
    GTestAccess::setPool(reinterpret_cast<ObjectPool*>(any));
    GTestAccess::setSave(reinterpret_cast<SaveGameRepository*>(any));
    GTestAccess::setScenes(reinterpret_cast<SceneManager*>(any));
    GTestAccess::setScreenZoom(2);
    GTestAccess::setTweener(reinterpret_cast<platform::Tweener*>(any));
    GTestAccess::setNodeTweens(reinterpret_cast<platform::SceneNodeTweens*>(any));
    GTestAccess::setRuntime(reinterpret_cast<platform::Runtime*>(any));
    // The flag is set to the opposite of its resting value, otherwise the check after the reset
    // would pass without resetAll having touched it.
    G::isMusicAllowed = false;
    BodyPool::initPool(3);
    // The argument is a fraction of a 100-step range: 0.42 puts the cursor at 42.
    GTestAccess::placeRandomCursor(0.42);
    EXPECT_EQ(Random::cursor(), 42);

    GTestAccess::resetAll();
    expectEmptyRegistries();
}

TEST(TestWorld, InstallsOnlyThePartsATestAsksFor) {
    {
        // The inner scope ends the world's life before the last check, which shows that its
        // destructor clears the registries.
        TestWorld world;
        world.tweener();
        // Asking again returns the same object, so the accessor creates a part once and registers
        // it in G.
        EXPECT_EQ(G::tweener(), &world.tweener());
        EXPECT_EQ(G::renderer(), nullptr);
        EXPECT_EQ(G::sound(), nullptr);
        EXPECT_EQ(G::pool(), nullptr);

        world.engine();
        EXPECT_EQ(G::renderer(), &world.engine());
        ASSERT_NE(G::camera(), nullptr);
        EXPECT_EQ(G::camera()->mask, 4u);
        EXPECT_EQ(world.screenCamera().mask, 1u);
        // At a zoom of 2, a 960 by 640 window shows 480 by 320 units, whose centre is (240, 160).
        EXPECT_FLOAT_EQ(G::camera()->positionX(), 240);
        EXPECT_FLOAT_EQ(world.screenCamera().positionY(), 160);
        // The game camera joined first: it draws under the interface.
        ASSERT_EQ(world.engine().cameras().size(), 2u);
        EXPECT_EQ(world.engine().cameras()[0], G::camera());
        EXPECT_FLOAT_EQ(static_cast<float>(G::screenZoom()), 2);
    }
    expectEmptyRegistries();
}

TEST(TestWorld, TheSoundManagerPlaysTheBakedSoundsSilently) {
    TestWorld world;
    EXPECT_TRUE(world.sound().isSilent());
    EXPECT_FALSE(world.sound().hasSound("Menus"));  // no assets asked for yet
    // The call matters for its effect: asking for the assets makes the baked sounds available to a
    // sound manager that already exists.
    world.assets();
    EXPECT_TRUE(world.sound().hasSound("Menus"));
    EXPECT_TRUE(world.sound().group("tracks").hasSound("Backing"));
    EXPECT_TRUE(world.sound().playFx("Gib"));
    EXPECT_TRUE(world.sound().isPlaying("Gib"));
}

TEST(TestWorld, TheSeedPlacesTheRandomCursor) {
    TestWorld world(960, 640, 107);
    // The seed 107 wraps to 7, its remainder after division by 100.
    EXPECT_EQ(Random::cursor(), 7);
}

// One frame as the runtime runs it: the tweens move first, then the update signal (and the scene).
TEST(TestWorld, AFrameMovesTheTweensBeforeTheSceneUpdates) {
    // Records the tweened value at each scene update. Both pointers must be set before the scene
    // is installed, because onUpdate() dereferences them unchecked.
    struct Probe : BaseScene {
        double* value = nullptr;
        std::vector<double>* seen = nullptr;
        void onUpdate(double) override { seen->push_back(*value); }
    };
    TestWorld world;
    double value = 0;
    std::vector<double> seen;
    auto probe = std::make_shared<Probe>();
    probe->value = &value;
    probe->seen = &seen;
    world.scenes().setScene(probe);
    // The tween lasts 32 ms, two frames of 16 ms, so the updates see 0.5 and 1.0. Were the scene
    // updated first, they would see 0 and 0.5.
    world.tweener().tween(&value, 0.032, {{platform::TweenValue::VALUE, 1}});
    world.advanceFrames(2);
    EXPECT_EQ(seen, (std::vector<double>{0.5, 1.0}));
    // 100 ms in steps of at most 40 gives frames of 40, 40 and 20 ms: three more updates after the
    // first two, and a clock at 32 + 100 = 132.
    world.advanceTime(100, 40);
    EXPECT_EQ(world.now(), 132);
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
