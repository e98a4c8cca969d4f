/*
 * Checks the arithmetic behind the waves with no engine running: what a wave is worth, where the
 * step bonuses fall, and how a pulse turns elapsed time into ticks. The worth tests take the
 * battle's settings and change currentWave alone, so the worth must be worked out from that field
 * at each call. The pulse tests feed time in by hand and count the callbacks.
 */
#include <gtest/gtest.h>

#include "game/battle/waves/Pulse.h"
#include "game/battle/waves/WaveData.h"

namespace {

// The worth of every wave with the battle's settings, as 64-bit floating point gives it (wave 11 is 56:
// 11 / 20 * 100 lies just above 55).
TEST(WaveData, WorthOfEveryWaveOfABattle) {
    // Index 3 of the bonuses belongs to wave 4: 4 / 20 * 100 is 20, and the bonus of 2 makes 22.
    const int expected[20] = {5, 10, 15, 22, 25, 30, 37, 40, 45, 52, 56, 60, 67, 70, 75, 82, 85, 90, 97, 100};
    WaveData data = WaveData::battleSettings();
    for (int wave = 1; wave <= 20; ++wave) {
        data.currentWave = wave;
        EXPECT_EQ(data.calculateWorth(), expected[wave - 1]) << "wave " << wave;
    }
}

TEST(WaveData, StepBonusesFallOnEveryThirdWaveAfterTheFirst) {
    WaveData data;
    data.endWave = 20;
    data.generateStepBios(3, 2);
    ASSERT_EQ(data.bios.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(data.bios[i], (i != 0 && i % 3 == 0) ? 2 : 0) << "index " << i;
    }
}

TEST(WaveData, PercentAndWorthStayInRange) {
    WaveData data = WaveData::battleSettings();
    data.currentWave = 0;
    EXPECT_EQ(data.percent(), 0);
    EXPECT_EQ(data.calculateWorth(), 0) << "no bonus before the first wave";
    data.currentWave = 25;
    EXPECT_EQ(data.percent(), 1);
    EXPECT_EQ(data.calculateWorth(), 100);
}

TEST(Pulse, TicksOneWholeIntervalAfterTheStartAndSeveralTimesInALongUpdate) {
    Pulse pulse;
    int ticks = 0;
    pulse.onTick().add([&](Pulse*) { ++ticks; });
    pulse.setInterval(2);
    pulse.update(5);
    EXPECT_EQ(ticks, 0) << "not running";
    pulse.start();
    pulse.update(1.5);
    EXPECT_EQ(ticks, 0);
    pulse.update(0.5);
    EXPECT_EQ(ticks, 1);
    // From an elapsed time of 0, 4.5 holds two whole intervals of 2: two more ticks, and 0.5 is
    // carried over.
    pulse.update(4.5);
    EXPECT_EQ(ticks, 3);
    EXPECT_DOUBLE_EQ(pulse.elapsed(), 0.5);
    pulse.stop();
    pulse.update(10);
    EXPECT_EQ(ticks, 3);
    pulse.clear();
    EXPECT_EQ(pulse.elapsed(), 0);
    EXPECT_EQ(pulse.interval(), 0);
}

TEST(Pulse, WithoutAnIntervalNeverTicks) {
    Pulse pulse;
    int ticks = 0;
    pulse.onTick().add([&](Pulse*) { ++ticks; });
    pulse.start();
    pulse.update(1);
    EXPECT_EQ(ticks, 0);
}

}  // namespace
