/*
 * Checks a pool that keeps a separate list of reusable objects for each class: fetch takes an
 * object from its class's list and makes a batch when the list is empty, while recycle resets an
 * object and puts it back. The tests tell reuse from construction through the static counters of
 * CountedCom and by comparing addresses. The counters are shared by all pools and by subclass
 * objects, so an expected count holds only from the last reset. Other tests cover who owns an
 * object after forget, the clearing of lists, the printed summary and a class that cannot be made.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TestComponents.h"
#include "framework/utility/ObjectPool.h"

namespace {

// The whole text is compared, so the line break and the spelling "all ready" are part of what the
// pool has to report.
const char* const DOUBLE_RETURN =
    "Object cannot be recycled in pool.\nEnsure the object has not all ready been recycled before";

// Adds nothing but a type of its own, so a list mix-up between base and subclass shows. Its
// construction runs the CountedCom constructor and raises the same made counter.
struct SubCountedCom : CountedCom {};

class ObjectPoolTest : public ::testing::Test {
protected:
    // The counters are static and outlive a test; without the reset, the exact counts below would
    // depend on which tests ran before.
    void SetUp() override { CountedCom::resetCounts(); }
};

TEST_F(ObjectPoolTest, PrefetchCountBelowOneIsRefused) {
    // Zero is the value just below the smallest accepted count. FAIL leaves the whole test, so if
    // 0 were accepted, -1 would not be tried.
    for (int count : {0, -1}) {
        try {
            ObjectPool pool(count);
            FAIL() << "count " << count << " accepted";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "Must be >= 1");
        }
    }
}

TEST_F(ObjectPoolTest, EmptyListMakesPrefetchCountObjectsAndHandsOutTheLast) {
    ObjectPool pool(3);
    CountedCom* first = pool.fetch<CountedCom>();
    // A single fetch on the empty list makes the whole batch of 3, which leaves two for the next
    // fetches.
    EXPECT_EQ(CountedCom::made, 3);
    CountedCom* second = pool.fetch<CountedCom>();
    CountedCom* third = pool.fetch<CountedCom>();
    EXPECT_EQ(CountedCom::made, 3);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    // The first batch is used up, so this fetch makes another three: 3 + 3 = 6.
    CountedCom* fourth = pool.fetch<CountedCom>();
    EXPECT_EQ(CountedCom::made, 6);
    for (CountedCom* c : {first, second, third, fourth})
        pool.recycle(c);
}

TEST_F(ObjectPoolTest, PrimedObjectsComeOutLastMadeFirst) {
    ObjectPool pool(1);
    // The requested 3 decides here, not the pool's own count of 1, which applies when a fetch
    // finds the list empty.
    pool.prime<CountedCom>(3);
    EXPECT_EQ(CountedCom::made, 3);
    CountedCom* a = pool.fetch<CountedCom>();
    CountedCom* b = pool.fetch<CountedCom>();
    CountedCom* c = pool.fetch<CountedCom>();
    EXPECT_EQ(CountedCom::made, 3);
    pool.recycle(a);
    pool.recycle(b);
    pool.recycle(c);
    // Most recently returned first.
    EXPECT_EQ(pool.fetch<CountedCom>(), c);
    // The returns were a, b, c, so c and then b come back out and a is still in the list.
    EXPECT_EQ(pool.fetch<CountedCom>(), b);
    // Only b and c are out at this point; returning a as well would be a double return and throw.
    pool.recycle(b);
    pool.recycle(c);
}

TEST_F(ObjectPoolTest, FetchedRecycledAndFetchedAgainIsTheSameObjectResetOnce) {
    ObjectPool pool(1);
    CountedCom* object = pool.fetch<CountedCom>();
    // Any value other than the 0 set by recycle will do; it makes a missing reset visible.
    object->value = 42;
    EXPECT_EQ(CountedCom::recycled, 0);  // handing out does not reset
    pool.recycle(object);
    EXPECT_EQ(CountedCom::recycled, 1);
    CountedCom* again = pool.fetch<CountedCom>();
    EXPECT_EQ(again, object);
    // The 0 stems from the reset on return. The count staying at 1 below shows that the second
    // fetch did not reset again.
    EXPECT_EQ(again->value, 0);
    EXPECT_EQ(CountedCom::recycled, 1);
    pool.recycle(again);
}

TEST_F(ObjectPoolTest, DoubleReturnFailsAndLeavesThePoolAsItWas) {
    ObjectPool pool(1);
    CountedCom* object = pool.fetch<CountedCom>();
    pool.recycle(object);
    try {
        pool.recycle(object);
        FAIL() << "double return accepted";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), DOUBLE_RETURN);
    }
    // The refused return must throw before it resets the object, or this count would be 2.
    EXPECT_EQ(CountedCom::recycled, 1);
    // Exactly one copy is available: the next two fetches give it and then a new object.
    EXPECT_EQ(pool.fetch<CountedCom>(), object);
    // With one entry in the list, the fetch above emptied it, so this one has to make an object.
    // Had the refused return filed the object twice, the same address would come out again.
    CountedCom* fresh = pool.fetch<CountedCom>();
    EXPECT_NE(fresh, object);
    pool.recycle(object);
    pool.recycle(fresh);
}

TEST_F(ObjectPoolTest, SubclassHasItsOwnList) {
    ObjectPool pool(1);
    CountedCom* base = pool.fetch<CountedCom>();
    SubCountedCom* sub = pool.fetch<SubCountedCom>();
    pool.recycle(sub);
    pool.recycle(base);
    // The base object was returned last, so a list shared by both classes would hand that one out
    // here.
    EXPECT_EQ(pool.fetch<SubCountedCom>(), sub);
    EXPECT_EQ(pool.fetch<CountedCom>(), base);
    // A subclass object filed through a base pointer still goes into its own list.
    CountedCom* asBase = sub;
    // The static type is CountedCom here, so the list has to be chosen by the object's run-time
    // type.
    pool.recycle(asBase);
    pool.recycle(base);
    EXPECT_EQ(pool.fetch<SubCountedCom>(), sub);
    pool.recycle(sub);
}

TEST_F(ObjectPoolTest, ObjectMadeDirectlyIsTakenInAndFetchedNext) {
    ObjectPool pool(1);
    auto* direct = new CountedCom();
    // An object the pool has never seen is accepted and becomes the pool's, which is why it comes
    // from new and not from the stack.
    pool.recycle(direct);
    EXPECT_EQ(pool.fetch<CountedCom>(), direct);
    pool.recycle(direct);
}

TEST_F(ObjectPoolTest, IsRecyclableOnlyForObjectsHandedOut) {
    ObjectPool pool(1);
    // Lives on the stack, so the pool must not take it in; unlike recycle, tryRecycle below
    // ignores an object that was not handed out.
    CountedCom direct;
    EXPECT_FALSE(pool.isRecyclable(&direct));
    CountedCom* object = pool.fetch<CountedCom>();
    EXPECT_TRUE(pool.isRecyclable(object));
    pool.tryRecycle(object);
    EXPECT_FALSE(pool.isRecyclable(object));
    pool.tryRecycle(object);  // already available: nothing happens
    pool.tryRecycle(&direct);
    pool.tryRecycle(nullptr);
    // Of the four tryRecycle calls only the first one, on the handed-out object, may reset
    // anything.
    EXPECT_EQ(CountedCom::recycled, 1);
}

TEST_F(ObjectPoolTest, ForgetUnlistsAHandedOutObjectButLeavesAnAvailableOneThePools) {
    ObjectPool pool(1);
    CountedCom* out = pool.fetch<CountedCom>();
    // True tells the caller that the pool has let go of the object, so the delete below is the
    // caller's duty.
    EXPECT_TRUE(pool.forget(out));
    EXPECT_FALSE(pool.isRecyclable(out)) << "no longer listed as handed out";
    delete out;

    CountedCom direct;
    EXPECT_TRUE(pool.forget(&direct)) << "never listed: its holder may delete it";
    // Null gives false, so a caller that deletes on true has nothing to delete.
    EXPECT_FALSE(pool.forget(nullptr));

    CountedCom* available = pool.fetch<CountedCom>();
    pool.recycle(available);
    EXPECT_FALSE(pool.forget(available)) << "available objects belong to the pool";
    EXPECT_EQ(pool.fetch<CountedCom>(), available);
    pool.recycle(available);
}

TEST_F(ObjectPoolTest, ClearForgetsEntriesSoAnObjectHandedOutBeforeIsAcceptedAfter) {
    ObjectPool pool(1);
    pool.prime<CountedCom>(2);
    CountedCom* out = pool.fetch<CountedCom>();
    // Drops the entry of the object that is out as well as that of the one still in the list.
    pool.clearPoolList(ClassKey::of<CountedCom>());
    EXPECT_FALSE(pool.isRecyclable(out));
    // To the cleared pool this is an unknown object, so it is taken in like one made directly
    // instead of being refused as a double return.
    pool.recycle(out);
    EXPECT_EQ(pool.fetch<CountedCom>(), out);
    pool.recycle(out);
    pool.clearAllPoolLists();
    pool.clearPoolList(ClassKey::of<HealthCom>());  // a class without a list is left alone
    CountedCom::resetCounts();
    CountedCom* fresh = pool.fetch<CountedCom>();
    // A count of 1 after the reset shows that the list was really empty and the fetch made its own
    // object.
    EXPECT_EQ(CountedCom::made, 1);
    pool.recycle(fresh);
}

TEST_F(ObjectPoolTest, PrintWritesEveryListWithItsSizes) {
    ObjectPool pool(2);
    // Priming with 0 still creates the list, so print has an empty one to show.
    pool.prime<HealthCom>(0);
    CountedCom* object = pool.fetch<CountedCom>();
    ::testing::internal::CaptureStderr();
    // One fetch with a count of 2 made two CountedCom objects and handed one out, hence total size
    // 2 and current size 1 below.
    pool.print();
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("POOL DATA\n"), std::string::npos);
    EXPECT_NE(out.find("Pool list : HealthCom total size 0 current size 0\n"), std::string::npos);
    EXPECT_NE(out.find("CountedCom total size 2 current size 1\n"), std::string::npos);
    EXPECT_NE(out.find("END POOL DATA"), std::string::npos);
    pool.recycle(object);
}

// Has no default constructor, so the pool cannot build one from the class key alone.
struct NeedsArgument : IPoolable {
    explicit NeedsArgument(int) {}
    void recycle() override {}
};

TEST_F(ObjectPoolTest, ClassThatCannotBeMadeWithoutArgumentsFailsToFetch) {
    ObjectPool pool(1);
    // Only a key is passed, so the problem shows at run time as an exception and not when
    // compiling.
    EXPECT_THROW(pool.fetch(ClassKey::of<NeedsArgument>()), std::logic_error);
}

}  // namespace
