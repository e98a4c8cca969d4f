// The heads-up feed in the actor space: the survivor's health, money, weapon and rounds copied into the
// heads-up model every frame and once more when the survivor leaves, and the power-up flags following
// their components.
#include "game/battle/actors/systems/HudUiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/entities/Entity.h"
#include "game/battle/ActorServices.h"
#include "game/battle/WeaponStorage.h"
#include "game/battle/actors/components/AmmoCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/SpeedPowerupCom.h"
#include "game/battle/actors/components/TurboPowerupCom.h"
#include "game/battle/actors/templates/weapons/Shotgun.h"
#include "game/battle/actors/templates/weapons/WeaponComponents.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/battle/ui/UiModel.h"
#include "game/persistance/ProfileData.h"
#include "game/persistance/SaveGameRepository.h"
#include "support/StoredMoney.h"

namespace {

// The system runs before the survivor is added, so it sees the survivor join. No frame has passed
// when the constructor ends: a test must step once before the model holds the survivor's values.
struct Feed {
    Feed() {
        battle.start<HudUiSystem>();
        survivor = battle.addPlayer();
    }
    ActorEngineFixture battle;
    Entity* survivor = nullptr;
    UiModel& model() { return battle.uiModel(); }
    ProfileData& profile() { return *battle.world().save().profile(); }
};

// The second round changes health, rounds and money directly on their sources, without any message
// or signal, so only the copy made in each frame can bring them into the model.
TEST(HudUiSystem, CopiesTheSurvivorIntoTheModelEveryFrame) {
    Feed feed;
    // The survivor has already joined here, so joining alone copies nothing.
    EXPECT_EQ(feed.model().healthMax.value(), 0) << "nothing before the first frame";
    EXPECT_FALSE(feed.model().weapon.value().has_value());
    feed.profile().setMoney(321);
    feed.battle.step();
    EXPECT_EQ(feed.model().healthCurrent.value(), 1);
    EXPECT_EQ(feed.model().healthMax.value(), 1);
    EXPECT_EQ(feed.model().money.value(), 321);
    EXPECT_EQ(feed.model().weapon.value(), "Pistol");
    EXPECT_EQ(feed.model().ammo.value(), feed.survivor->get<AmmoCom>()->remaining);

    HealthCom& health = *feed.survivor->get<HealthCom>();
    health.max = 4;
    health.current = 3;
    feed.survivor->get<AmmoCom>()->remaining = 2;
    feed.profile().setMoney(400);
    feed.battle.step();
    EXPECT_EQ(feed.model().healthCurrent.value(), 3);
    EXPECT_EQ(feed.model().healthMax.value(), 4);
    EXPECT_EQ(feed.model().ammo.value(), 2);
    EXPECT_EQ(feed.model().money.value(), 400);
}

// Only the current health is clamped for display; the maximum is passed on as it is.
TEST(HudUiSystem, KeepsTheHealthWithinZeroAndTheMaximum) {
    Feed feed;
    HealthCom& health = *feed.survivor->get<HealthCom>();
    // Each row is the maximum, the current health and the health shown: 7 of 3 shows 3, -2 of 3
    // shows 0, and with a maximum of 0 a current health of 1 shows 0.
    const int cases[][3] = {{3, 7, 3}, {3, -2, 0}, {3, 0, 0}, {3, 3, 3}, {0, 1, 0}};
    for (const auto& c : cases) {
        health.max = c[0];
        health.current = c[1];
        feed.battle.step();
        EXPECT_EQ(feed.model().healthCurrent.value(), c[2]) << c[1] << " of " << c[0];
        EXPECT_EQ(feed.model().healthMax.value(), c[0]);
    }
}

// Showing the money also repairs the profile: one frame is enough to bring the stored 123456 down
// to 99999, with no call to setMoney in the test.
TEST(HudUiSystem, AProfileAbove99999ShowsAndKeeps99999) {
    Feed feed;
    setStoredMoney(feed.profile(), 123456);
    // Makes sure the amount above the limit really got into the profile; had it been clamped on
    // the way in, the checks below would pass without the feed doing anything.
    ASSERT_EQ(feed.profile().storedMoney(), 123456);
    feed.battle.step();
    EXPECT_EQ(feed.model().money.value(), 99999);
    EXPECT_EQ(feed.profile().storedMoney(), 99999) << "stored back clamped";
}

// The first frame runs before the listeners are added, because it does change the model from its
// empty state. After that, 30 frames of equal values must not reach a listener, so the interface
// has nothing to redraw.
TEST(HudUiSystem, WritingTheSameValuesEveryFrameAnnouncesNothing) {
    Feed feed;
    feed.battle.step();
    int announcements = 0;
    UiModel& model = feed.model();
    model.healthCurrent.onChanged().add([&](BindableInt*) { ++announcements; });
    model.healthMax.onChanged().add([&](BindableInt*) { ++announcements; });
    model.money.onChanged().add([&](BindableInt*) { ++announcements; });
    model.weapon.onChanged().add([&](BindableString*) { ++announcements; });
    model.ammo.onChanged().add([&](BindableInt*) { ++announcements; });
    feed.battle.step(30);
    EXPECT_EQ(announcements, 0);
}

TEST(HudUiSystem, TheSurvivorsLastValuesStayAfterItLeaves) {
    Feed feed;
    feed.battle.step();
    HealthCom& health = *feed.survivor->get<HealthCom>();
    health.current = -3;  // the blow that killed it, in the same frame as its removal
    // No frame runs between this and the next check, so the copy must come from the removal
    // itself. It goes through the same clamp as a normal frame, turning -3 into 0.
    feed.survivor->destroy();
    EXPECT_EQ(feed.model().healthCurrent.value(), 0) << "copied once more as it left";
    health.current = 1;
    feed.battle.step(5);
    EXPECT_EQ(feed.model().healthCurrent.value(), 0) << "and not again";
    EXPECT_EQ(feed.model().weapon.value(), "Pistol");
}

// Between equipping and the next frame the model is briefly mixed: the new weapon's name beside
// the old weapon's rounds.
TEST(HudUiSystem, AnEquippedWeaponsRoundsAreShownFromTheFrameAfter) {
    Feed feed;
    feed.battle.step();
    // A count that the shotgun's fresh magazine does not have, so the checks below can tell the
    // old rounds from the new.
    feed.survivor->get<AmmoCom>()->remaining = 1;
    // Equipping replaces the weapon, fire-rate and rounds components one by one: each replacement takes
    // the survivor out of the feed's list and copies it on its way out.
    ActorServices::weapons()->getWeapon(TemplateType::of<Shotgun>())->equip();
    // The name is already new without a frame: the weapon component was replaced before the
    // rounds, so the copy made when the rounds left found the shotgun in place.
    EXPECT_EQ(feed.model().weapon.value(), "Shotgun");
    EXPECT_EQ(feed.model().ammo.value(), 1) << "the pistol's rounds, copied as they left";
    feed.battle.step();
    EXPECT_EQ(feed.model().ammo.value(), feed.survivor->get<AmmoCom>()->remaining);
    EXPECT_GT(feed.model().ammo.value(), 1);
}

// A template so that each power-up's version has a plain function address, which fits the add
// pointer in PowerupCase.
template <class Powerup>
void addPowerup(Entity& survivor) {
    survivor.add(survivor.createComponent<Powerup>());
}

// Holds what differs between the power-ups, so that one test body serves them all. The flag is a
// pointer to a member of UiModel, which the test applies to its own feed's model.
struct PowerupCase {
    const char* name;
    BindableBoolean UiModel::*flag;
    void (*add)(Entity&);
    void (*remove)(Entity&);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// PowerupCase. Without it, a failure would print the parameter as raw bytes.
void PrintTo(const PowerupCase& c, std::ostream* os) {
    *os << c.name;
}

class HudUiPowerups : public ::testing::TestWithParam<PowerupCase> {};

// The flag changes at once when a component is added or removed, since each check follows directly
// without a frame between. The frames in the middle must announce nothing.
TEST_P(HudUiPowerups, FollowTheirComponentsAndStayOnWhenPickedUpAgain) {
    const PowerupCase c = GetParam();
    Feed feed;
    BindableBoolean& flag = feed.model().*c.flag;
    std::vector<bool> seen;
    // Records every announcement, not just the end value, so that the short drop during a
    // replacement shows up.
    flag.onChanged().add([&](BindableBoolean* value) { seen.push_back(value->value()); });

    c.add(*feed.survivor);
    EXPECT_TRUE(flag.value());
    feed.battle.step(3);
    c.add(*feed.survivor);  // picked up again: the new component replaces the old one
    EXPECT_TRUE(flag.value());
    c.remove(*feed.survivor);
    EXPECT_FALSE(flag.value());
    // The first add gives true. The second takes the old component out (false) and puts the new
    // one in (true), and the removal gives the last false.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

// The remove lambdas capture nothing, which lets them convert to the function pointers of
// PowerupCase. The last lambda names each instance after its case; GoogleTest needs these names to
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    HudUiSystem, HudUiPowerups,
    ::testing::Values(PowerupCase{"Speed", &UiModel::speedPowerup, &addPowerup<SpeedPowerupCom>,
                                  [](Entity& e) { e.remove<SpeedPowerupCom>(); }},
                      PowerupCase{"Turbo", &UiModel::turboPowerup, &addPowerup<TurboPowerupCom>,
                                  [](Entity& e) { e.remove<TurboPowerupCom>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
