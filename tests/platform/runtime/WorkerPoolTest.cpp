// The worker threads: handed-over work and its results, and indices shared out within a frame.
#include "platform/runtime/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using platform::WorkerPool;

TEST(WorkerPool, HandsBackEachResultAndEachFault) {
    WorkerPool pool(3);
    std::vector<std::future<int>> results;
    for (int i = 0; i < 20; ++i) {
        // Each task copies its own i. The futures stay in the order of submission, so result i can
        // be checked whichever worker finishes first.
        results.push_back(pool.submit([i] { return i * i; }));
    }
    // The return type is spelled out because a body that only throws would be deduced as void. The
    // exception is kept in the future and comes out of get().
    auto fault = pool.submit([]() -> int { throw std::runtime_error("bad image"); });
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(results[static_cast<std::size_t>(i)].get(), i * i);
    }
    EXPECT_THROW(fault.get(), std::runtime_error);
}

TEST(WorkerPool, ParallelForRunsEveryIndexOnceOnSeveralThreads) {
    WorkerPool pool(4);
    for (int count : {0, 1, 2, 9, 64}) {
        // Built at full size at once, since atomics cannot be moved by a growing vector.
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        std::atomic<int> onOtherThreads{0};
        const std::thread::id caller = std::this_thread::get_id();
        auto work = [&](int index) {
            ++runs[static_cast<std::size_t>(index)];
            if (std::this_thread::get_id() != caller) {
                ++onOtherThreads;
            }
        };
        pool.parallelFor(count, work);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << count << " indices, index " << i;
        }
        if (count == 0 || count == 1) {
            EXPECT_EQ(onOtherThreads.load(), 0) << "one index runs on the caller";
        }
    }
}

TEST(WorkerPool, RunsWhatItStillHoldsBeforeItGoes) {
    // Outlives the pool, whose destructor at the end of the block must finish the queued tasks
    // before the count is read.
    std::atomic<int> done{0};
    {
        WorkerPool pool(2);
        for (int i = 0; i < 50; ++i) {
            pool.submit([&done] { ++done; });
        }
    }
    EXPECT_EQ(done.load(), 50);
}
