/*
 * Pins the list of classes and counts used to fill the object pool at start-up, then runs the
 * priming and reads the result back. The pool's sizes are checked through the text it prints,
 * while the body pool is asked directly.
 */
#include <gtest/gtest.h>

#include "app/BodyPool.h"
#include "app/PoolPrimerList.h"
#include "framework/entities/Entity.h"
#include "framework/geom/Point2D.h"
#include "framework/utility/ObjectPool.h"
#include "game/battle/actors/components/BodyCom.h"
#include "game/battle/actors/components/BodyDisplayGlueCom.h"
#include "game/battle/actors/components/CollectableCom.h"
#include "game/battle/actors/components/DisplayCom.h"
#include "game/battle/actors/components/EnemyCom.h"
#include "game/battle/actors/components/HealthCom.h"
#include "game/battle/actors/components/ProjectileCom.h"
#include "support/GTestAccess.h"

namespace {

TEST(PoolPrimerListTest, ListsTheNineClassesInOrder) {
    const auto& list = PoolPrimerList::LIST();
    // The order is part of the check, because entries are compared by index. Moving a class or
    // changing a count in the list needs the same change here.
    const std::pair<ClassKey, int> expected[] = {{ClassKey::of<Point2D>(), 5},
                                                 {ClassKey::of<Entity>(), 30},
                                                 {ClassKey::of<CollectableCom>(), 2},
                                                 {ClassKey::of<EnemyCom>(), 30},
                                                 {ClassKey::of<DisplayCom>(), 50},
                                                 {ClassKey::of<BodyCom>(), 50},
                                                 {ClassKey::of<BodyDisplayGlueCom>(), 50},
                                                 {ClassKey::of<HealthCom>(), 10},
                                                 {ClassKey::of<ProjectileCom>(), 20}};
    // This must stop the test on a mismatch, since the loop runs to the list's size and would
    // index past the expected array if the list were longer.
    ASSERT_EQ(list.size(), std::size(expected));
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].type, expected[i].first) << i;
        EXPECT_EQ(list[i].count, expected[i].second) << i;
    }
}

TEST(PoolPrimerListTest, PrimingFillsThePoolAndTheBodyPool) {
    ObjectPool pool(1);
    // The body pool is static and may hold bodies from an earlier test. Emptying it shows that the
    // 150 come from priming.
    BodyPool::initPool(0);
    GTestAccess::primePools(pool);
    EXPECT_EQ(BodyPool::size(), 150u);
    testing::internal::CaptureStderr();
    pool.print();
    const std::string sizes = testing::internal::GetCapturedStderr();
    for (const auto& entry : PoolPrimerList::LIST()) {
        // Total and current size are equal because nothing has been taken out since priming; the
        // first entry's line ends in "total size 5 current size 5".
        const std::string line = entry.type.name() + " total size " + std::to_string(entry.count) +
                                 " current size " + std::to_string(entry.count);
        EXPECT_NE(sizes.find(line), std::string::npos) << line << "\n" << sizes;
    }
}

}  // namespace
