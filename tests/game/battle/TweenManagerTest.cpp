// The actor space's tween list: pause, resume, clear, and ended tweens dropped at each of them.
#include <gtest/gtest.h>

#include "game/battle/TweenManager.h"
#include "platform/tween/Tweener.h"

namespace {

using platform::TweenHandle;
using platform::TweenValue;

class TweenManagerTest : public ::testing::Test {
protected:
    platform::Tweener tweener;
    TweenManager tweens;
    double values[4] = {0, 0, 0, 0};

    TweenHandle tweenTo1(int i, double seconds) {
        TweenHandle handle = tweener.tween(&values[i], seconds, {{TweenValue::VALUE, 1}});
        tweens.add(handle);
        return handle;
    }
};

TEST_F(TweenManagerTest, PausedTweensStandStillAndResumeWhereTheyWere) {
    tweenTo1(0, 1);
    tweenTo1(1, 2);
    tweener.advance(0.5);
    tweens.pause();
    tweener.advance(5);
    EXPECT_DOUBLE_EQ(values[0], 0.5);
    EXPECT_DOUBLE_EQ(values[1], 0.25);
    tweens.resume();
    tweener.advance(0.25);
    EXPECT_DOUBLE_EQ(values[0], 0.75);
    EXPECT_DOUBLE_EQ(values[1], 0.375);
}

TEST_F(TweenManagerTest, ClearStopsEveryListedTweenAndEmptiesTheList) {
    TweenHandle a = tweenTo1(0, 1);
    TweenHandle b = tweenTo1(1, 1);
    double unlisted = 0;
    tweener.tween(&unlisted, 1, {{TweenValue::VALUE, 1}});
    tweens.clear();
    EXPECT_FALSE(a.isAlive());
    EXPECT_FALSE(b.isAlive());
    EXPECT_EQ(tweens.size(), 0u);
    tweener.advance(0.5);
    EXPECT_DOUBLE_EQ(values[0], 0);
    EXPECT_DOUBLE_EQ(unlisted, 0.5);  // tweens that are not listed run on
}

// Each operation first drops the ended tweens, two neighbours included, and keeps the running ones.
TEST_F(TweenManagerTest, EndedTweensAreDroppedByEachOperation) {
    void (TweenManager::*operations[])() = {&TweenManager::pause, &TweenManager::resume};
    for (auto operation : operations) {
        tweens.clear();
        tweenTo1(0, 0.1);
        tweenTo1(1, 0.1);  // finishes next to the first
        TweenHandle running = tweenTo1(2, 10);
        TweenHandle stopped = tweenTo1(3, 10);
        stopped.stop();
        tweener.advance(0.2);
        EXPECT_EQ(tweens.size(), 4u);
        (tweens.*operation)();
        EXPECT_EQ(tweens.size(), 1u);
        EXPECT_TRUE(running.isAlive());
    }
}

TEST_F(TweenManagerTest, ATweenReplacedByANewerOneOfItsPropertyIsDropped) {
    tweenTo1(0, 1);
    TweenHandle newer = tweener.tween(&values[0], 1, {{TweenValue::VALUE, 2}});
    tweener.advance(0.1);  // the newer tween starts and takes the value over
    tweens.pause();
    EXPECT_EQ(tweens.size(), 0u);
    EXPECT_FALSE(newer.isPaused());
}

// A listed timer (a gib's drop timer) stands still while the list is paused; an unlisted one (the battle
// flow's) runs on. A listed timer is dropped once it has fired, and stopped by clear().
TEST_F(TweenManagerTest, ListedTimersPauseAndUnlistedOnesRunOn) {
    int listed = 0;
    int unlisted = 0;
    tweens.add(tweener.delayedCall(0.5, [&listed]() { ++listed; }));
    tweener.delayedCall(0.5, [&unlisted]() { ++unlisted; });
    tweens.pause();
    EXPECT_EQ(tweens.size(), 1u);
    tweener.advance(1);
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(unlisted, 1);
    tweens.resume();
    tweener.advance(0.4);
    EXPECT_EQ(listed, 0);
    tweener.advance(0.2);
    EXPECT_EQ(listed, 1);
    tweens.pause();
    EXPECT_EQ(tweens.size(), 0u);

    tweens.add(tweener.delayedCall(0.5, [&listed]() { ++listed; }));
    tweens.clear();
    tweener.advance(1);
    EXPECT_EQ(listed, 1);
}

}  // namespace
