// Coins for kills reach the profile in memory and stay within its range, whatever the amounts.
#include <gtest/gtest.h>

#include <climits>

#include "G.h"
#include "framework/utility/MessageBuffer.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/actors/messages/EnemyDeadMessage.h"
#include "game/battle/actors/systems/MoneyGainSystem.h"
#include "game/battle/support/ActorEngineFixture.h"
#include "game/persistance/SaveGameRepository.h"
#include "support/MemorySaveStore.h"

namespace {

TEST(MoneyGainSystem, CoinsAreAddedWithinTheProfilesRange) {
    struct Case {
        int start;
        int coins;
        int count;
        int money;
    };
    const Case cases[] = {
        {0, 5, 1, 5},                //
        {40, 3, 2, 46},              // one message a frame, each paid
        {99990, 20, 1, 99999},       // the profile's limit
        {99999, INT_MAX, 1, 99999},  // no wrap-around of a huge amount
        {99999, INT_MAX, 3, 99999},  //
        {0, 200, 1000, 99999},       // many kills
        {10, -20, 1, 0},             // never below 0
        {50, INT_MIN, 1, 0},         //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.count << " x " << c.coins);
        ActorEngineFixture battle;
        battle.start<MoneyGainSystem>();
        ProfileData& profile = *G::save()->profile();
        profile.setMoney(c.start);
        for (int i = 0; i < c.count; ++i) {
            auto* message = G::pool()->fetch<EnemyDeadMessage>();
            message->money = c.coins;
            battle.messages().enqueue(message);
        }
        battle.step(c.count + 1);
        EXPECT_EQ(profile.money(), c.money);
        EXPECT_EQ(profile.storedMoney(), c.money);
        EXPECT_EQ(battle.world().store().writeCount, 1) << "nothing saved but the first run's default record";
    }
}

}  // namespace
