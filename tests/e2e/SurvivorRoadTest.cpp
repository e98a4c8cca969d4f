// The survivor's road through the real start-up and the real input path: pointer events through the
// runtime's event queue reach the steering system through the engine's raw pointer signal and the game
// camera, in the headless harness's development scene of a survivor and a stationary target dummy.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DevScenes.h"
#include "E2e.h"
#include "HeadlessOptions.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "framework/entities/EntityStateMachine.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/ProjectileCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Camera.h"

namespace {

using SurvivorRoadTest = e2e::FreshHomeTest;

constexpr double DUMMY_X = 640;
constexpr double DUMMY_Y = 250;

std::vector<const ProjectileData*> shots() {
    std::vector<const ProjectileData*> found;
    for (Entity* e = ActorServices::engine()->entityList.head; e; e = e->next) {
        if (const auto* projectile = e->get<ProjectileCom>())
            found.push_back(&*projectile->data);
    }
    return found;
}

// Frames of 16 ms until a timer that adds them reaches `seconds`.
int framesTo(double seconds) {
    double elapsed = 0;
    int frames = 0;
    for (; elapsed < seconds; ++frames)
        elapsed += 0.016;
    return frames;
}

TEST_F(SurvivorRoadTest, TheSurvivorWalksToATapAndFiresAtTheDummyThenReloads) {
    e2e::App run;
    ASSERT_TRUE(run.until([] { return G::scenes() && G::scenes()->current(); }));  // the main menu
    G::scenes()->setScene(headless::findDevScene("road")->make());
    run.frames(1);
    Entity* survivor = ActorServices::player;
    ASSERT_NE(survivor, nullptr);
    const platform::PhysicsBody& body = *survivor->get<BodyCom>()->instance;

    // A tap on the window where the game camera shows (400, 420).
    float sx = 0;
    float sy = 0;
    G::camera()->worldToScreen().apply(400, 420, sx, sy);
    run.runtime().pointerDown(sx, sy);
    run.runtime().pointerUp(sx, sy);

    std::vector<int> shotFrames;
    std::vector<int> roundsLeft;
    bool reloadedEmpty = false;
    for (int frame = 1; frame <= 600; ++frame) {
        const std::size_t before = shots().size();
        run.frames(1);
        if (shots().size() > before) {
            shotFrames.push_back(frame);
            roundsLeft.push_back(survivor->get<AmmoCom>()->remaining);
            // Each shot goes at the dummy, within the pistol's cone of 18 degrees.
            const ProjectileData& shot = *shots().back();
            const double toDummy = std::atan2(DUMMY_Y - shot.y, DUMMY_X - shot.x);
            EXPECT_LT(
                std::abs(std::remainder(std::atan2(shot.direction.y, shot.direction.x) - toDummy, 2 * M_PI)),
                18 * M_PI / 180)
                << "shot " << shotFrames.size();
        }
        if (shotFrames.size() == 8 && survivor->get<AmmoCom>()->remaining == 0)
            reloadedEmpty |= survivor->get<WeaponCom>()->state->currentStateName() == WeaponCom::STATE_RELOAD;
    }

    // It walked to the tapped point and faces the dummy.
    EXPECT_NEAR(body.x(), 400, 1);
    EXPECT_NEAR(body.y(), 420, 1);
    EXPECT_NEAR(body.rotation(), std::atan2(DUMMY_Y - body.y(), DUMMY_X - body.x()), 0.01);

    // A magazine of 8 at the pistol's rate, the reload of 1.5 s, then the next magazine.
    ASSERT_GE(shotFrames.size(), 10u);
    EXPECT_LE(shotFrames[0], 5);  // as soon as the turn brings the dummy into the cone
    for (std::size_t i = 1; i < 8; ++i)
        EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], framesTo(0.8)) << "shot " << i + 1;
    EXPECT_EQ(roundsLeft[7], 0);
    EXPECT_TRUE(reloadedEmpty);
    EXPECT_EQ(shotFrames[8] - shotFrames[7], framesTo(1.5) + 1);
    EXPECT_EQ(roundsLeft[8], 7);
    EXPECT_EQ(shotFrames[9] - shotFrames[8], framesTo(0.8));
}

// Two runs of the same seed, taps and drag give the same scene dump; another tap gives another one.
TEST(SurvivorRoad, TheSameSeedAndTapsGiveTheSameSceneDump) {
    auto dump = [](const std::string& tap) {
        support::TempFolder home;
        support::useDataHome(home.path);
        const std::string file = (home.path / "scene.json").string();
        const headless::HeadlessOptions options = headless::parseOptions(
            {"--size", "960x640", "--ms", "9000", "--seed", "11", "--scene", "road", "--tap", tap, "--drag",
             "600,200-700,300@6000-6400", "--dump", file + "@9000"});
        headless::HeadlessRun run(options, e2e::bakedDataFolder());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(run.play(options, out, err), 0) << err.str();
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string first = dump("300,500@4000");
    ASSERT_NE(first.find("TargetDummy"), std::string::npos);
    EXPECT_EQ(dump("300,500@4000"), first);
    EXPECT_NE(dump("700,500@4000"), first);
}

}  // namespace
