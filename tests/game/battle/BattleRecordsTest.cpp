/*
 * Checks what the battle's component and message records hold after a trip through the object
 * pool, along with a few shared constants and small value types. In the pooled cases a test
 * fetches a record, dirties its fields and passes it to a fixture helper that recycles it and
 * fetches again, so the same address comes back and its reset state can be read. Records obtained
 * that way are queued and handed back to the pool at teardown. The other tests build what they
 * need on the stack and use no pool.
 */
#include <gtest/gtest.h>

#include "framework/entities/Entity.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/EnemySpawnerBehaviourCom.h"
#include "game/battle/actors/components/ExplosionCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/KeepWithinBoundsCom.h"
#include "game/battle/actors/components/ProjectileCom.h"
#include "game/battle/actors/components/WeaponCom.h"
#include "game/battle/actors/messages/EnemyDamagedMessage.h"

namespace {

class SomeTemplate : public ITemplate {};

TEST(ActorConstantsTest, CallbackTypesAreFourDistinctLastingTags) {
    const platform::PhysicsCallbackType* types[] = {
        &ActorConstants::BODY_CB_PLAYERS, &ActorConstants::BODY_CB_ENEMIES,
        &ActorConstants::BODY_CB_PROJECTILES, &ActorConstants::BODY_CB_COLLECTABLES};
    for (std::size_t i = 0; i < 4; ++i) {
        // Starting j at i + 1 compares each of the six pairs once and never a tag with itself.
        for (std::size_t j = i + 1; j < 4; ++j)
            EXPECT_NE(types[i]->bit(), types[j]->bit());
    }
    EXPECT_EQ(&ActorConstants::BODY_CB_ENEMIES, types[1]);
}

TEST(ActorConstantsTest, LevelBoundsAreTheSharedLevelRectangle) {
    const platform::Rect& level = ActorConstants::LEVEL_BOUNDS;
    EXPECT_EQ(level.x, 0);
    EXPECT_EQ(level.y, 0);
    EXPECT_EQ(level.width, 960);
    EXPECT_EQ(level.height, 640);
    platform::Rect camera = level;  // a user that widens it takes a copy
    camera.x -= 64;
    EXPECT_EQ(ActorConstants::LEVEL_BOUNDS.x, 0);
}

// Components come back from the pool in their recycled state.
class PooledRecordsTest : public ::testing::Test {
protected:
    // Call this once per object: each call queues the result in taken, so a second call with the
    // same pointer would make TearDown recycle it twice.
    template <class T>
    T* reuse(T* used) {
        pool.recycle(used);
        T* again = pool.fetch<T>();
        EXPECT_EQ(again, used);  // the most recently returned object
        taken.push_back(again);
        return again;
    }
    // What a test still holds goes back to the pool, which owns it then.
    void TearDown() override {
        for (IPoolable* object : taken)
            pool.recycle(object);
    }
    ObjectPool pool{1};
    std::vector<IPoolable*> taken;
};

TEST_F(PooledRecordsTest, ReusedGlueHasXyFalseAndRTrue) {
    auto* fresh = pool.fetch<BodyDisplayGlueCom>();
    EXPECT_FALSE(fresh->xy);
    EXPECT_FALSE(fresh->r);
    fresh->xy = true;
    // Set against the expected reset value, so the true read after reuse can only come from
    // recycling. A first fetch gives false here, so r depends on whether the object is new or
    // reused.
    fresh->r = false;
    auto* reused = reuse(fresh);
    EXPECT_FALSE(reused->xy);
    EXPECT_TRUE(reused->r);
}

TEST_F(PooledRecordsTest, ReusedProjectileHasNoDataNoHitsAndTheSameHitList) {
    auto* p = pool.fetch<ProjectileCom>();
    Entity enemy;
    ProjectileData data;
    data.name = ActorConstants::PROJECTILE_TYPE_BUCK;
    p->data = data;
    p->penetrationCount = 2;
    p->bounds = &ActorConstants::LEVEL_BOUNDS;
    p->addHit(&enemy);
    // Adding the same enemy again leaves one entry, so a projectile counts an enemy once however
    // often they touch.
    p->addHit(&enemy);
    EXPECT_EQ(p->hitList.size(), 1u);
    EXPECT_TRUE(p->hasHit(&enemy));
    // The buffer's address is kept from before the recycling. One hit fits the capacity that
    // remains, so adding it later must not move the buffer.
    const auto* storage = p->hitList.data();
    auto* reused = reuse(p);
    EXPECT_FALSE(reused->data.has_value());
    EXPECT_EQ(reused->penetrationCount, 0);
    EXPECT_TRUE(reused->hitList.empty());
    EXPECT_FALSE(reused->hasHit(&enemy));
    EXPECT_GE(reused->hitList.capacity(), 1u);
    reused->addHit(&enemy);
    EXPECT_EQ(reused->hitList.data(), storage);  // emptied in place, not replaced
}

TEST_F(PooledRecordsTest, ReusedSpawnerKeepsItsEmptiedLists) {
    auto* s = pool.fetch<EnemySpawnerBehaviourCom>();
    s->enemyTypes.push_back(TemplateType::of<SomeTemplate>());
    s->percents.push_back(0.5);
    s->elapsed = 3;
    const auto* types = &s->enemyTypes;
    auto* reused = reuse(s);
    EXPECT_EQ(&reused->enemyTypes, types);
    EXPECT_TRUE(reused->enemyTypes.empty());
    EXPECT_TRUE(reused->percents.empty());
    EXPECT_EQ(reused->elapsed, 0);
}

TEST_F(PooledRecordsTest, ReusedKeepWithinBoundsPointsAtTheLevelAgain) {
    auto* k = pool.fetch<KeepWithinBoundsCom>();
    EXPECT_EQ(k->bounds, &ActorConstants::LEVEL_BOUNDS);
    platform::Rect other{1, 2, 3, 4};
    // The component holds a bare pointer, here to a local of the test, so the reset has to drop it
    // before that local goes out of scope.
    k->bounds = &other;
    EXPECT_EQ(reuse(k)->bounds, &ActorConstants::LEVEL_BOUNDS);
}

TEST_F(PooledRecordsTest, ReusedWeaponAndMessageAreCleared) {
    auto* w = pool.fetch<WeaponCom>();
    w->data = std::make_shared<WeaponData>();
    w->projDatas.resize(4);
    w->projFactories.push_back(TemplateType::of<SomeTemplate>());
    auto* reusedWeapon = reuse(w);
    EXPECT_EQ(reusedWeapon->data, nullptr);
    EXPECT_TRUE(reusedWeapon->projDatas.empty());
    EXPECT_TRUE(reusedWeapon->projFactories.empty());

    auto* m = pool.fetch<EnemyDamagedMessage>();
    Entity enemy;
    m->enemy = &enemy;
    m->x = m->y = m->dx = m->dy = 3;
    m->damage = 9;
    m->critical = true;
    m->projectileType = "bullet";
    auto* reusedMessage = reuse(m);
    EXPECT_EQ(reusedMessage->enemy, nullptr);
    // Each of the four was 3, so a field left alone would make the sum 3 or more.
    EXPECT_EQ(reusedMessage->x + reusedMessage->y + reusedMessage->dx + reusedMessage->dy, 0);
    EXPECT_EQ(reusedMessage->damage, 0);
    EXPECT_FALSE(reusedMessage->critical);
    EXPECT_TRUE(reusedMessage->projectileType.empty());
}

TEST(BattleRecordsTest, HealthInitSetsMaxAndCurrent) {
    HealthCom health;
    HealthCom::init(&health, 24);
    EXPECT_EQ(health.max, 24);
    EXPECT_EQ(health.current, 24);
}

TEST(BattleRecordsTest, TemplateTypesCompareByClassAndMakeTheirTemplate) {
    // Has the same empty body as SomeTemplate, so only the class itself can make the two types
    // differ.
    class OtherTemplate : public ITemplate {};
    EXPECT_EQ(TemplateType::of<SomeTemplate>(), TemplateType::of<SomeTemplate>());
    EXPECT_NE(TemplateType::of<SomeTemplate>(), TemplateType::of<OtherTemplate>());
    // A default TemplateType stands for no class, and create() then answers with null, so callers
    // can test for either.
    EXPECT_FALSE(TemplateType().isValid());
    EXPECT_EQ(TemplateType().create(), nullptr);
    auto made = TemplateType::of<SomeTemplate>().create();
    EXPECT_NE(dynamic_cast<SomeTemplate*>(made.get()), nullptr);
    EXPECT_EQ(ExplosionCom::RADIUS[ExplosionCom::RADIUS_INDEX_HUGE], 400);
}

}  // namespace
