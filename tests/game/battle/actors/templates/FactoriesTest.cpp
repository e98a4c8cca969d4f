// The template registry: one template per type and kind, actors added to the engine, a template without a
// body adding nothing, a type of another kind refused, and the two starting entities.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "game/battle/ActorServices.h"
#include "game/battle/actors/components/CollectableSpawnerCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/data/ProjectileData.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/GameplayTemplate.h"
#include "game/battle/actors/templates/ICollectableTemplate.h"
#include "game/battle/actors/templates/IDecalTemplate.h"
#include "game/battle/actors/templates/IEffectTemplate.h"
#include "game/battle/actors/templates/IEnemyTemplate.h"
#include "game/battle/actors/templates/IExplosionTemplate.h"
#include "game/battle/actors/templates/IProjectileTemplate.h"
#include "game/battle/actors/templates/LevelFactory.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "platform/scene/Sprite.h"

namespace {

// Probe templates: every template made and every create() is written down; each create makes a pooled
// entity as the real templates do.
struct Made {
    // Shared by all probe classes whatever their tag, so one number tells how many templates a
    // registry has built. It outlives a single test and must be set back before counting.
    static inline int templates = 0;
    // Holds the address of the template behind each create() call, in call order. Comparing two
    // entries tells whether the same template object answered both requests. The pointers are not
    // owned.
    static inline std::vector<const ITemplate*> creators;
    // The entity comes back without being added here, so an entity that turns up in the engine was
    // put there by the registry. It needs a started battle, since the engine is fetched through
    // ActorServices.
    static Entity* by(const ITemplate* creator) {
        creators.push_back(creator);
        return ActorServices::engine()->createPoolableEntity();
    }
};
// Serves the contracts whose create() takes just a position. Tag is unused in the body, but it
// makes PointProbe<IEnemyTemplate, 1> and PointProbe<IEnemyTemplate, 2> separate classes and so
// separate template types.
template <class Contract, int Tag>
struct PointProbe : Contract {
    PointProbe() { ++Made::templates; }
    Entity* create(double, double) override { return Made::by(this); }
};
// Tag again yields two distinct types from one body. The first of them also plays the type of the
// wrong kind when an enemy is asked for.
template <int Tag>
struct EffectProbe : IEffectTemplate {
    EffectProbe() { ++Made::templates; }
    Entity* create(double, double, double, double) override { return Made::by(this); }
};
template <int Tag>
struct DecalProbe : IDecalTemplate {
    DecalProbe() { ++Made::templates; }
    Entity* create(double, double, double, double) override { return Made::by(this); }
};
// Ignores the shot it is handed, so a default-made record is enough to ask for one.
template <int Tag>
struct ProjectileProbe : IProjectileTemplate {
    ProjectileProbe() { ++Made::templates; }
    Entity* create(const ProjectileData&) override { return Made::by(this); }
};
// A kind whose template has no body to give.
struct NoBodyEnemy : IEnemyTemplate {
    Entity* create(double, double) override { return nullptr; }
};

using Ask = std::function<void(Factories&, TemplateType)>;

// One create method of the registry under test: two template types it accepts and a call that asks
// for either of them. The result is dropped, because the checks look at Made and at the engine
// instead.
struct Kind {
    const char* name;
    TemplateType first;
    TemplateType second;
    Ask ask;
};

const ProjectileData SHOT;

// The order matters to one test, which picks the effects by their index 4; a row put in before
// them would make it test another kind.
const Kind KINDS[] = {
    {"decals", TemplateType::of<DecalProbe<1>>(), TemplateType::of<DecalProbe<2>>(),
     [](Factories& f, TemplateType t) { f.createDecal(t, 1, 2); }},
    {"projectiles", TemplateType::of<ProjectileProbe<1>>(), TemplateType::of<ProjectileProbe<2>>(),
     [](Factories& f, TemplateType t) { f.createProjectile(t, SHOT); }},
    {"enemies", TemplateType::of<PointProbe<IEnemyTemplate, 1>>(),
     TemplateType::of<PointProbe<IEnemyTemplate, 2>>(),
     [](Factories& f, TemplateType t) { f.createEnemy(t, 1, 2); }},
    {"explosions", TemplateType::of<PointProbe<IExplosionTemplate, 1>>(),
     TemplateType::of<PointProbe<IExplosionTemplate, 2>>(),
     [](Factories& f, TemplateType t) { f.createExplosion(t, 1, 2); }},
    {"effects", TemplateType::of<EffectProbe<1>>(), TemplateType::of<EffectProbe<2>>(),
     [](Factories& f, TemplateType t) { f.createEffect(t, 1, 2, 3, 4); }},
    {"collectables", TemplateType::of<PointProbe<ICollectableTemplate, 1>>(),
     TemplateType::of<PointProbe<ICollectableTemplate, 2>>(),
     [](Factories& f, TemplateType t) { f.createCollectable(t, 1, 2); }},
};

class FactoriesTest : public ::testing::Test {
protected:
    // Starts the battle without any systems. The counters are static and would otherwise still
    // hold what an earlier test left in them.
    void SetUp() override {
        battle.startWith({});
        Made::templates = 0;
        Made::creators.clear();
    }
    std::size_t entityCount() { return battle.engine().entities().size(); }
    ActorEngineFixture battle;
};

// Asks for A, A and B. Two templates must be built, and the recorded creators must read A, A, B:
// the second request reuses the first template, the third gets its own.
TEST_F(FactoriesTest, OneTemplatePerTypeKeptForEveryLaterRequest) {
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        // Set back for each kind, or the second kind would already see four templates where two
        // are expected.
        Made::templates = 0;
        Made::creators.clear();
        // Entities of the kinds already tried stay in the engine, so the count is compared with
        // its value before this kind: 0 for the first, 3 for the second and so on.
        const std::size_t before = entityCount();
        kind.ask(battle.factories(), kind.first);
        kind.ask(battle.factories(), kind.first);
        kind.ask(battle.factories(), kind.second);
        EXPECT_EQ(Made::templates, 2);
        // Stops the test on a wrong size, because the next lines index up to element 2.
        ASSERT_EQ(Made::creators.size(), 3u);
        EXPECT_EQ(Made::creators[0], Made::creators[1]);
        EXPECT_NE(Made::creators[0], Made::creators[2]);
        EXPECT_EQ(entityCount(), before + 3);  // each actor is added to the actor engine
    }
}

// A registry of a new battle makes every template afresh.
TEST_F(FactoriesTest, ANewRegistryMakesItsTemplatesAfresh) {
    const Kind& effects = KINDS[4];
    effects.ask(battle.factories(), effects.first);
    // A second registry while the battle's own still lives. Templates shared between the two would
    // leave the count at 1; one for each gives 2.
    Factories next;
    effects.ask(next, effects.first);
    EXPECT_EQ(Made::templates, 2);
}

TEST_F(FactoriesTest, CreateEnemyReturnsTheEntityItAdded) {
    Entity* enemy = battle.factories().createEnemy(TemplateType::of<PointProbe<IEnemyTemplate, 1>>(), 10, 20);
    ASSERT_NE(enemy, nullptr);
    // The returned pointer must be the very entity in the engine: its space is that engine, and it
    // sits at the tail of the list as the latest one added.
    EXPECT_EQ(enemy->space, &battle.engine());
    EXPECT_EQ(battle.engine().entityList.tail, enemy);
}

// The null from the template has to come back to the caller as it is, with no attempt to add it to
// the engine.
TEST_F(FactoriesTest, ATemplateWithoutABodyAddsNothing) {
    EXPECT_EQ(battle.factories().createEnemy(TemplateType::of<NoBodyEnemy>(), 10, 20), nullptr);
    EXPECT_EQ(entityCount(), 0u);
}

TEST_F(FactoriesTest, ATypeOfAnotherKindIsRefusedByName) {
    // Taken before the first refusal and compared after the second, so that neither failed request
    // may change the stock.
    const auto stock = battle.stock();
    // A plain try block instead of EXPECT_THROW, because the message is checked too: it has to say
    // which kind was expected.
    try {
        battle.factories().createEnemy(TemplateType::of<EffectProbe<1>>(), 1, 2);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("is not an enemy template"), std::string::npos) << e.what();
    }
    // A default-made type stands for no template at all and is refused with the same exception
    // class.
    EXPECT_THROW(battle.factories().createDecal(TemplateType(), 1, 2), std::logic_error);
    EXPECT_EQ(entityCount(), 0u);
    EXPECT_EQ(battle.stock(), stock);
}

TEST_F(FactoriesTest, TheFloorLiesUnderEverythingWithItsTopLeftAtTheOrigin) {
    std::unique_ptr<Entity> floor = LevelFactory::createFloor();
    EXPECT_EQ(floor->pool, nullptr);  // a plain entity
    ASSERT_EQ(floor->components.size(), 1u);
    auto* display = floor->get<DisplayCom>();
    ASSERT_NE(display, nullptr);
    // Far below the survivor's 5 and a projectile's 7 that the other tests of these templates
    // expect.
    EXPECT_EQ(display->z, 1);
    EXPECT_FLOAT_EQ(display->instance->x, 0);
    EXPECT_FLOAT_EQ(display->instance->y, 0);
    auto* sprite = display->instance->getComponent<platform::Sprite>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->texture()->name(), "Background");
    // The node stands at the origin, so a quad starting at 0, 0 puts the image's top left corner
    // there and lets it reach to 960 by 640, instead of being centred on the node.
    const platform::Rect quad = platform::Image::quadRect(*sprite->texture());
    EXPECT_FLOAT_EQ(quad.x, 0);
    EXPECT_FLOAT_EQ(quad.y, 0);
    EXPECT_FLOAT_EQ(quad.width, 960);
    EXPECT_FLOAT_EQ(quad.height, 640);
}

TEST_F(FactoriesTest, ThePickupSpawnerCarriesOnlyItsTimer) {
    Entity* spawner = GameplayTemplate::createCollectableSpawner();
    EXPECT_NE(spawner->pool, nullptr);  // pooled
    ASSERT_EQ(spawner->components.size(), 1u);
    auto* timer = spawner->get<CollectableSpawnerCom>();
    ASSERT_NE(timer, nullptr);
    // The bounds of the waiting time are set, while elapsed and currentInterval start at 0: no
    // interval has been chosen yet when the spawner is made.
    EXPECT_EQ(timer->minSpawnTime, 5);
    EXPECT_EQ(timer->maxSpawnTime, 15);
    EXPECT_EQ(timer->elapsed, 0);
    EXPECT_EQ(timer->currentInterval, 0);
    battle.engine().addEntity(spawner);  // the engine gives it back to the pool at the end
}

}  // namespace
