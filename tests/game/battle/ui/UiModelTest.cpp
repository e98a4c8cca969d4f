// The heads-up model: its start values, and only real changes announced.
#include <gtest/gtest.h>

#include "game/battle/ui/UiModel.h"

namespace {

TEST(UiModel, BeforeThePlayerIsWrittenEverythingIsZeroFalseOrNone) {
    const UiModel model;
    EXPECT_EQ(model.healthCurrent.value(), 0);
    EXPECT_EQ(model.healthMax.value(), 0);
    EXPECT_EQ(model.money.value(), 0);
    EXPECT_FALSE(model.weapon.value().has_value());
    EXPECT_EQ(model.ammo.value(), 0);
    EXPECT_FALSE(model.speedPowerup.value());
    EXPECT_FALSE(model.turboPowerup.value());
    EXPECT_FALSE(model.reloading.value());
}

// The feed writes most values every frame: only a different value reaches the display.
TEST(UiModel, WritingTheValueAlreadyHeldDispatchesNothing) {
    UiModel model;
    int changes = 0;
    model.ammo.onChanged().add([&changes](BindableInt*) { ++changes; });
    model.weapon.onChanged().add([&changes](BindableString*) { ++changes; });
    model.reloading.onChanged().add([&changes](BindableBoolean*) { ++changes; });
    for (int frame = 0; frame < 3; ++frame) {
        model.ammo.setValue(8);
        model.weapon.setValue("Pistol");
        model.reloading.setValue(false);
    }
    EXPECT_EQ(changes, 2);
    model.ammo.setValue(7);
    EXPECT_EQ(changes, 3);
}

}  // namespace
