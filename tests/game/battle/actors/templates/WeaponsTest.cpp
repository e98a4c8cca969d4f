// The three weapons with their upgrades, equipping them, the weapon store, and their projectiles made
// through the template registry.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/entities/Entity.h"
#include "framework/entities/EntityEngine.h"
#include "game/battle/TweenManager.h"
#include "game/battle/WeaponStorage.h"
#include "game/battle/actors/ActorConstants.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/LinearVelocityCom.h"
#include "game/battle/actors/components/ProjectileCom.h"
#include "game/battle/actors/components/WeaponIdleStateCom.h"
#include "game/battle/actors/gcomponents/anim/FrameAnimationData.h"
#include "game/battle/actors/templates/Factories.h"
#include "game/battle/actors/templates/effects/NewWave.h"
#include "game/battle/actors/templates/projectiles/Buck.h"
#include "game/battle/actors/templates/projectiles/Bullet.h"
#include "game/battle/actors/templates/weapons/Pistol.h"
#include "game/battle/actors/templates/weapons/Rifle.h"
#include "game/battle/actors/templates/weapons/Shotgun.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Sprite.h"

namespace {

// The five values that upgrades can change. Values that stay the same for every purchase, such as
// accuracy and range, are checked directly in the test of the plain weapons.
struct Numbers {
    int damage;
    double fireRate;
    double reloadTime;
    int magSize;
    double criticalHitChance;
};

// One projectile of a shot: where it leaves the weapon, how far it is turned from the aim, and the
// template that makes it. The shotgun has four, at angles -10, -5, 5 and 10.
struct Muzzle {
    double offsetX, offsetY, angle;
    TemplateType projectile;
};

// What one weapon must look like. The row is its index in the profile's unlock table, and build is
// a plain function pointer, so one loop can make weapons of different classes.
struct WeaponCase {
    const char* name;
    int row;
    std::unique_ptr<WeaponComponents> (*build)(Entity*);
    Numbers base;
    // The values with the eight flags of the row all set, given as totals and not as amounts added
    // to the base.
    Numbers allBought;
    double recoil;
    const char* sound;
    const char* clip;
    int fps;
    const char* framePrefix;
    const char* shotName;
    std::vector<Muzzle> muzzles;
};

// The template object is a temporary that dies when the call returns, so the bundle has to stand
// on its own. The player is only pointed at and must outlive the use of the bundle.
template <class T>
std::unique_ptr<WeaponComponents> build(Entity* player) {
    return T().create(player);
}

const TemplateType BULLET = TemplateType::of<Bullet>();
const TemplateType BUCK = TemplateType::of<Buck>();

// The table is a local static, made on the first call, when BULLET and BUCK above are already set.
// Tests pick the pistol as 0, the rifle as 1 and the shotgun as 2, so the order has to stay.
const std::vector<WeaponCase>& weapons() {
    // clang-format off
    static const std::vector<WeaponCase> cases = {
        {"Pistol", 0, &build<Pistol>, {8, 1.25, 1.5, 8, 0.25}, {14, 1.75, 1.25, 12, 0.75}, 0, "PistolShot",
         "pistol", 40, "TorsoPistolAttack", "bullet", {{24, 0, 0, BULLET}}},
        {"Rifle", 1, &build<Rifle>, {2, 8, 1, 32, 0.2}, {5, 9, 0.9, 36, 0.45}, 0.15, "RifleShot",
         "rifle", 30, "TorsoRifleAttack", "buck", {{24, 4, 0, BULLET}}},
        {"Shotgun", 2, &build<Shotgun>, {4, 1, 2, 6, 0.1}, {12, 1.35, 1.65, 10, 0.6}, 0.1, "ShotgunShot",
         "shotgun", 32, "TorsoShotgunAttack", "buck",
         {{16, 6, -10, BUCK}, {16, 6, -5, BUCK}, {16, 6, 5, BUCK}, {16, 6, 10, BUCK}}},
    };
    // clang-format on
    return cases;
}

// The fractions come from adding upgrade steps to a base, which can miss the written decimal by a
// rounding error; hence the small tolerance. Damage and magazine size must match exactly.
void expectNumbers(const WeaponData& data, const Numbers& n) {
    EXPECT_EQ(data.damage, n.damage);
    EXPECT_NEAR(data.fireRate, n.fireRate, 1e-12);
    EXPECT_NEAR(data.reloadTime, n.reloadTime, 1e-12);
    EXPECT_EQ(data.magSize, n.magSize);
    EXPECT_NEAR(data.criticalHitChance, n.criticalHitChance, 1e-12);
}

// Starts a battle without systems and keeps a bare entity as the player, so weapons can be built
// and equipped with nothing else on it.
class WeaponsTest : public ::testing::Test {
protected:
    void SetUp() override { battle.startWith({}); }
    std::vector<std::vector<bool>>& unlocks() { return battle.world().save().profile()->unlocks; }
    // Sets the first count flags of the row and clears the others, so a call replaces what was
    // bought in that row before. It has to come before the weapon is built, because the numbers
    // are worked out at that moment.
    void buy(int row, int count) {
        for (int i = 0; i < 8; ++i)
            unlocks()[static_cast<std::size_t>(row)][static_cast<std::size_t>(i)] = i < count;
    }
    ActorEngineFixture battle;
    // Declared after the battle and therefore destroyed before it, while the battle still stands.
    Entity player;
};

TEST_F(WeaponsTest, WithoutUpgradesEachWeaponHasItsTableValues) {
    for (const WeaponCase& c : weapons()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<WeaponComponents> bundle = c.build(&player);
        const WeaponData& data = *bundle->weapon.data;
        EXPECT_EQ(data.name, c.name);
        expectNumbers(data, c.base);
        EXPECT_DOUBLE_EQ(data.accuracy, 0.6);
        EXPECT_DOUBLE_EQ(data.recoil, c.recoil);
        EXPECT_EQ(data.range, 350);
        EXPECT_EQ(data.shootSoundId, c.sound);
        EXPECT_DOUBLE_EQ(data.weight, 0.2);
        ASSERT_NE(data.animation, nullptr);
        EXPECT_EQ(data.animation->id, c.clip);
        EXPECT_EQ(data.animation->fps, c.fps);
        // Eleven frames, numbered 0 to 10; checking the two ends catches a count that is off by
        // one.
        ASSERT_EQ(data.animation->frames.size(), 11u);
        EXPECT_EQ(data.animation->frames.front(), std::string(c.framePrefix) + "0");
        EXPECT_EQ(data.animation->frames.back(), std::string(c.framePrefix) + "10");

        // The shot records and their templates are parallel lists, matched by index. Both must
        // have the length of the muzzle list, or the loop would read past an end.
        ASSERT_EQ(bundle->weapon.projDatas.size(), c.muzzles.size());
        ASSERT_EQ(bundle->weapon.projFactories.size(), c.muzzles.size());
        for (std::size_t i = 0; i < c.muzzles.size(); ++i) {
            const ProjectileData& shot = bundle->weapon.projDatas[i];
            EXPECT_EQ(shot.name, c.shotName);
            EXPECT_EQ(shot.offsetX, c.muzzles[i].offsetX);
            EXPECT_EQ(shot.offsetY, c.muzzles[i].offsetY);
            EXPECT_EQ(shot.angle, c.muzzles[i].angle);
            EXPECT_EQ(shot.force, 500);
            EXPECT_EQ(shot.penetrationLimit, 0);
            EXPECT_EQ(bundle->weapon.projFactories[i], c.muzzles[i].projectile);
        }
        EXPECT_EQ(bundle->firerate.elapsed, 0);
        // A weapon that was just built is empty; equipping it fills the magazine.
        EXPECT_EQ(bundle->ammo.remaining, 0);
        EXPECT_EQ(bundle->player, &player);
        EXPECT_EQ(bundle->weapon.state->currentState, nullptr);  // no state until equipped
        EXPECT_FALSE(player.has<WeaponCom>());                   // nothing is on the player yet
    }
}

// The shotgun's ninth upgrade is never counted: a row holds eight flags.
TEST_F(WeaponsTest, WithTheirWholeRowBoughtTheWeaponsHaveTheSums) {
    for (const WeaponCase& c : weapons()) {
        SCOPED_TRACE(c.name);
        // Rows bought for earlier weapons stay bought. That does no harm as long as a weapon reads
        // its own row alone, which the next test checks.
        buy(c.row, 8);
        // The bundle is a temporary that lives until the end of the whole statement, so its data
        // is still valid while the numbers are compared.
        expectNumbers(*c.build(&player)->weapon.data, c.allBought);
    }
}

TEST_F(WeaponsTest, AWeaponCountsOnlyTheUpgradesOfItsOwnRow) {
    buy(1, 3);  // rifle: ammo, damage, reload
    // Fills the shotgun's row as a decoy: if the rifle or the pistol read it, their numbers would
    // change.
    buy(2, 8);
    const WeaponCase& rifle = weapons()[1];
    // The three rifle upgrades take the magazine from 32 to 36, damage from 2 to 3 and reloading
    // from 1 to 0.9. Fire rate and critical chance stay at their base of 8 and 0.2.
    expectNumbers(*rifle.build(&player)->weapon.data, {3, 8, 0.9, 36, 0.2});
    expectNumbers(*weapons()[0].build(&player)->weapon.data, weapons()[0].base);
}

TEST_F(WeaponsTest, EquipPutsTheWeaponOnThePlayerWithAFullMagazine) {
    std::unique_ptr<WeaponComponents> pistol = weapons()[0].build(&player);
    std::unique_ptr<WeaponComponents> rifle = weapons()[1].build(&player);
    // A leftover time that equipping has to set back to 0.
    pistol->firerate.elapsed = 3;
    pistol->equip();
    // Compared by address: the player's components are the ones inside the bundle, not copies. The
    // bundle must stay alive for as long as its weapon is equipped.
    EXPECT_EQ(player.get<WeaponCom>(), &pistol->weapon);
    EXPECT_EQ(player.get<FireRateCom>(), &pistol->firerate);
    EXPECT_EQ(player.get<AmmoCom>(), &pistol->ammo);
    EXPECT_EQ(pistol->ammo.remaining, 8);
    EXPECT_EQ(pistol->firerate.elapsed, 0);
    EXPECT_EQ(pistol->weapon.state->currentStateName(), "idle");
    EXPECT_TRUE(player.has<WeaponIdleStateCom>());

    // Equipping a second weapon takes over the same component slots, without any step to put the
    // first one away.
    rifle->equip();
    EXPECT_EQ(player.get<WeaponCom>(), &rifle->weapon);
    EXPECT_EQ(player.get<AmmoCom>()->remaining, 32);

    pistol->ammo.remaining = 1;
    pistol->equip();  // again: the magazine is full again
    EXPECT_EQ(player.get<WeaponCom>(), &pistol->weapon);
    EXPECT_EQ(pistol->ammo.remaining, 8);
}

TEST_F(WeaponsTest, TheStoreKeepsOneBundlePerTypeAndReplacesOnAddingAgain) {
    WeaponStorage& store = battle.weapons();
    // The store takes over the entity and becomes its owner. It is needed before add(), as each
    // bundle is tied to the store's player.
    store.init(std::make_unique<Entity>());
    store.add(TemplateType::of<Pistol>());
    WeaponComponents* first = store.getWeapon(TemplateType::of<Pistol>());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->player, store.player());
    // Equips the first bundle, so that it is in use at the moment its replacement arrives.
    first->equip();
    store.add(TemplateType::of<Pistol>());
    WeaponComponents* second = store.getWeapon(TemplateType::of<Pistol>());
    // The two addresses can be compared because the replaced bundle is still alive; a freed one
    // might have had its address used again.
    EXPECT_NE(second, first);
    EXPECT_EQ(store.player()->get<WeaponCom>(), &first->weapon);  // still equipped, still alive
    // A weapon that was never added is answered with null, while adding a type that is not a
    // weapon throws.
    EXPECT_EQ(store.getWeapon(TemplateType::of<Rifle>()), nullptr);
    EXPECT_THROW(store.add(TemplateType::of<NewWave>()), std::logic_error);
}

// --- projectiles ---

ProjectileData shot(double x, double y, double dx, double dy, int damage, bool critical) {
    // The direction is given as a unit vector, since the force is multiplied by it to get the
    // velocity. Fields not set here keep their defaults.
    ProjectileData data;
    data.name = "bullet";
    data.x = x;
    data.y = y;
    data.direction = Point2D(dx, dy);
    data.force = 500;
    data.damage = damage;
    data.isCritical = critical;
    return data;
}

TEST_F(WeaponsTest, AProjectileStartsAtTheMuzzleAlongTheShot) {
    struct Case {
        const char* name;
        TemplateType type;
        float startScale;
        double seconds;
        float endScale;
    };
    // The tracers change in opposite ways: the bullet's stretches from 0.1 to 30 in 2 s, the
    // buck's shrinks from 1 to 0.5 in a quarter of a second.
    const Case cases[] = {{"Bullet", BULLET, 0.1f, 2, 30}, {"Buck", BUCK, 1, 0.25, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle.factories().createProjectile(c.type, shot(100, 200, 0.6, 0.8, 16, true));
        // The newest entity is at the tail of the engine's list, which is how the projectile just
        // made is found.
        Entity* projectile = battle.engine().entityList.tail;
        ASSERT_NE(projectile, nullptr);
        ASSERT_NE(projectile->pool, nullptr);  // pooled
        std::vector<ClassKey> order;
        for (const auto& entry : projectile->components)
            order.push_back(entry.type);
        EXPECT_EQ(order,
                  (std::vector<ClassKey>{ClassKey::of<DisplayCom>(), ClassKey::of<BodyCom>(),
                                         ClassKey::of<ProjectileCom>(), ClassKey::of<BodyDisplayGlueCom>(),
                                         ClassKey::of<LinearVelocityCom>()}));

        const platform::PhysicsBody& body = *projectile->get<BodyCom>()->instance;
        EXPECT_DOUBLE_EQ(body.x(), 100);
        EXPECT_DOUBLE_EQ(body.y(), 200);
        EXPECT_NEAR(body.rotation(), std::atan2(0.8, 0.6), 1e-9);
        EXPECT_EQ(body.radius(), 4);
        EXPECT_EQ(body.type(), platform::BodyType::Kinematic);
        EXPECT_TRUE(body.isSensor());
        EXPECT_EQ(body.filter(), (platform::ShapeFilter{4, -14, 4, -14}));
        EXPECT_TRUE(body.hasCallbackType(ActorConstants::BODY_CB_PROJECTILES));
        // The line above asks whether the projectile bit is set; this one also rules out any
        // further bit.
        EXPECT_EQ(body.callbackBits(), ActorConstants::BODY_CB_PROJECTILES.bit());

        EXPECT_EQ(projectile->get<ProjectileCom>()->bounds, &ActorConstants::LEVEL_BOUNDS);
        EXPECT_TRUE(projectile->get<BodyDisplayGlueCom>()->xy);
        // Unlike the survivor's, this view also turns with its body, so the tracer points along
        // the flight.
        EXPECT_TRUE(projectile->get<BodyDisplayGlueCom>()->r);
        // Force times direction: 500 * 0.6 = 300 and 500 * 0.8 = 400.
        EXPECT_NEAR(projectile->get<LinearVelocityCom>()->vx, 300, 1e-9);
        EXPECT_NEAR(projectile->get<LinearVelocityCom>()->vy, 400, 1e-9);

        const DisplayCom& display = *projectile->get<DisplayCom>();
        EXPECT_EQ(display.z, 7);
        auto* sprite = display.instance->getComponent<platform::Sprite>();
        ASSERT_NE(sprite->texture(), nullptr);
        EXPECT_EQ(sprite->texture()->name(), "Tracer");
        const platform::Rect quad = platform::Image::quadRect(*sprite->texture());
        EXPECT_FLOAT_EQ(quad.x + quad.width, 0);  // the tracer's leading edge on the projectile
        EXPECT_FLOAT_EQ(display.instance->scaleX, c.startScale);
        EXPECT_FLOAT_EQ(display.instance->scaleY, 1);
        EXPECT_EQ(battle.tweens().size(), 1u);  // paused and resumed with the actor space
        // One single frame as long as the whole tween, 2000 ms or 250 ms, so the scale must have
        // arrived at its end value.
        battle.step(1, static_cast<int>(c.seconds * 1000));
        EXPECT_NEAR(display.instance->scaleX, c.endScale, 1e-4);
        // Both are emptied before the next case, which again expects exactly one tween. The
        // references to this projectile's parts must not be used after this.
        battle.engine().removeAllEntities();
        battle.tweens().clear();
    }
}

// The shot's record is rewritten for every shot; each projectile keeps the numbers of its own.
TEST_F(WeaponsTest, AProjectileKeepsItsOwnCopyOfItsShot) {
    ProjectileData muzzle = shot(10, 20, 1, 0, 16, true);
    battle.factories().createProjectile(BULLET, muzzle);
    Entity* first = battle.engine().entityList.tail;
    // Overwrites the same record after the first projectile was made. Had that projectile kept a
    // pointer to it, it would now show damage 8 instead of 16.
    muzzle = shot(30, 40, 0, 1, 8, false);
    battle.factories().createProjectile(BULLET, muzzle);
    const ProjectileCom& kept = *first->get<ProjectileCom>();
    ASSERT_TRUE(kept.data.has_value());
    EXPECT_EQ(kept.data->damage, 16);
    EXPECT_TRUE(kept.data->isCritical);
    EXPECT_EQ(kept.data->x, 10);
    EXPECT_EQ(kept.data->direction.x, 1);
    EXPECT_EQ(battle.engine().entityList.tail->get<ProjectileCom>()->data->damage, 8);
}

// The tracer's tween ends with its projectile's view: nothing acts on a view that has gone.
TEST_F(WeaponsTest, AProjectileGoesWithItsViewAndTween) {
    battle.factories().createProjectile(BULLET, shot(10, 20, 1, 0, 8, false));
    battle.step(18);  // 0.29 s of the tracer's 2 s
    // Compared as a difference, so other tweens alive in the world do not matter. The count must
    // drop as soon as the projectile is destroyed, without waiting for a frame.
    const auto tweensBefore = battle.world().tweener().aliveCount();
    battle.engine().entityList.tail->destroy();
    EXPECT_EQ(battle.world().tweener().aliveCount(), tweensBefore - 1);
    // 200 frames of 16 ms are 3.2 s, well past the tracer's 2 s, so a tween that had survived
    // would have run on the missing view by now.
    battle.step(200);
    battle.space().setActive(false);  // pausing the list drops the ended tween
    EXPECT_EQ(battle.tweens().size(), 0u);
}

}  // namespace
