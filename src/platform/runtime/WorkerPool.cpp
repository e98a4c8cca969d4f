/*
 * Runs queued jobs and one batch of indices at a time, both guarded by the same mutex, which is
 * released while the work itself runs. Workers sleep on one condition and take batch indices
 * before queued jobs. The thread that starts a batch claims indices too, then waits for those
 * still running elsewhere.
 */
#include "platform/runtime/WorkerPool.h"

#include <algorithm>

namespace platform {

WorkerPool::WorkerPool(int threads) {
    if (threads <= 0) {
        // An unknown core count is reported as 0, which gives -1 and is clamped to 1; 16 cores
        // give 15, clamped to 8.
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        threads = std::clamp(cores - 1, 1, 8);
    }
    _threads.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i) {
        _threads.emplace_back([this] { run(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the lock so that a worker between checking its condition and falling asleep
        // cannot miss the wake-up.
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

WorkerPool& WorkerPool::shared() {
    static WorkerPool pool;
    return pool;
}

void WorkerPool::push(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

bool WorkerPool::runBatchIndex(std::unique_lock<std::mutex>& lock) {
    if (_batch.work == nullptr || _batch.next >= _batch.count) {
        return false;
    }
    const int index = _batch.next++;
    void (*work)(void*, int) = _batch.work;
    void* context = _batch.context;
    lock.unlock();
    work(context, index);
    lock.lock();
    // Claimed and finished indices are counted apart: with a count of 3, next can be 3 while done
    // is still 1.
    if (++_batch.done == _batch.count) {
        _batchDone.notify_all();
    }
    return true;
}

void WorkerPool::run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] {
            return _stopping || !_jobs.empty() || (_batch.work != nullptr && _batch.next < _batch.count);
        });
        if (runBatchIndex(lock)) {
            continue;
        }
        if (!_jobs.empty()) {
            std::function<void()> job = std::move(_jobs.front());
            _jobs.pop_front();
            lock.unlock();
            job();
            // Destroys whatever the job captured before the lock is taken again.
            job = nullptr;
            lock.lock();
            continue;
        }
        return;  // stopping, and nothing is left to run
    }
}

void WorkerPool::runBatch(int count, void (*work)(void*, int), void* context) {
    if (count <= 0) {
        return;
    }
    if (count == 1 || _threads.empty()) {
        for (int i = 0; i < count; ++i) {
            work(context, i);
        }
        return;
    }
    std::lock_guard<std::mutex> turn(_batchTurn);
    std::unique_lock<std::mutex> lock(_mutex);
    _batch = Batch{work, context, count, 0, 0};
    _wake.notify_all();
    while (runBatchIndex(lock)) {
    }
    _batchDone.wait(lock, [this] { return _batch.done == _batch.count; });
    // By now no worker is using the context, which belongs to the caller.
    _batch = Batch{};
}

}  // namespace platform
