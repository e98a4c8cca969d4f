// A survivor and a hundred projectiles built and destroyed a thousand times leave the pools as they
// found them (this runs in the sanitizer build too, where anything left behind or freed twice is
// reported).
#include <gtest/gtest.h>

#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "game/battle/ActorServices.h"
#include "game/battle/TweenManager.h"
#include "game/battle/actors/data/ProjectileData.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/projectiles/Buck.h"
#include "game/battle/actors/templates/projectiles/Bullet.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/battle/support/BodiesInTheWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

TEST(PoolRoundTrip, ASurvivorAndAHundredProjectilesAThousandTimes) {
    ActorEngineFixture battle;
    battle.startWith({ActorSpace::SystemEntry::of<BodiesInTheWorld>()});
    ProjectileData shot;
    shot.force = 500;
    shot.direction = Point2D(1, 0);
    auto round = [&]() {
        battle.addPlayer();
        for (int i = 0; i < 100; ++i) {
            shot.x = i;
            battle.factories().createProjectile(i % 4 ? TemplateType::of<Bullet>() : TemplateType::of<Buck>(),
                                                shot);
        }
        EXPECT_EQ(battle.physics().bodyCount(), 101u);
        battle.step();  // a frame of the battle: the physics step, the tracers' tweens
        battle.engine().removeAllEntities();
        battle.tweens().clear();
    };
    round();  // the first round makes the pool lists and templates it needs
    const ActorEngineFixture::Stock start = battle.stock();
    for (int i = 0; i < 1000; ++i)
        round();
    EXPECT_EQ(battle.stock(), start);
    EXPECT_EQ(battle.physics().bodyCount(), 0u);
}

}  // namespace
