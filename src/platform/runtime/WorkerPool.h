#pragma once
// A few threads that run work handed to them, for what is slow and needs nothing of the game's own
// thread: decoding images while the assets load, decoding several images a frame needs at once.
//
// Work runs in the order it was handed over, on whichever thread is free; submit() returns a future of
// its result (an exception thrown by the work is rethrown by the future's get()). The pool runs what it
// still holds before it goes.
//
// parallelFor() shares out the indices of one piece of work among the pool's threads and the calling
// one, and returns when every index is done; it allocates nothing, so a frame may use it. The work must
// not throw.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace platform {

class WorkerPool {
public:
    // threads <= 0: one fewer than the machine's cores, from 1 to 8.
    explicit WorkerPool(int threads = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The process's pool, made on first use.
    static WorkerPool& shared();

    int size() const { return static_cast<int>(_threads.size()); }

    template <class Work>
    auto submit(Work work) -> std::future<std::invoke_result_t<Work>> {
        using Result = std::invoke_result_t<Work>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        std::future<Result> result = task->get_future();
        push([task]() { (*task)(); });
        return result;
    }

    template <class Work>
    void parallelFor(int count, Work& work) {
        runBatch(
            count, [](void* context, int index) { (*static_cast<Work*>(context))(index); }, &work);
    }

private:
    struct Batch {
        void (*work)(void*, int) = nullptr;
        void* context = nullptr;
        int count = 0;
        int next = 0;
        int done = 0;
    };
    void push(std::function<void()> job);
    void run();
    void runBatch(int count, void (*work)(void*, int), void* context);
    // Claims and runs one index of the batch; the lock is held on entry and on return.
    bool runBatchIndex(std::unique_lock<std::mutex>& lock);

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _batchDone;
    std::mutex _batchTurn;  // one batch at a time
    Batch _batch;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace platform
