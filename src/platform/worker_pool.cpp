#include "platform/worker_pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

struct WorkerGroup::Task {
    WorkerGroup* group;
    std::function<void()> run;
    std::exception_ptr failed;

    // Counts the task as ended, under the workers' lock.
    void Ended() { --group->pending_; }
};

namespace {

constexpr size_t MaxWorkers = 7;

class Pool {
public:
    Pool() {
        const size_t cores = std::max(1u, std::thread::hardware_concurrency());
        const size_t wanted = std::min(MaxWorkers, cores - 1);
        threads_.reserve(wanted);
        for (size_t k = 0; k < wanted; ++k) {
            try {
                threads_.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {   // fewer workers; Wait() runs what they cannot
                break;
            }
        }
    }
    ~Pool() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        queued_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    size_t Workers() const { return threads_.size(); }
    // Runs a task taken off the queue and counts it as ended.
    void Finish(WorkerGroup::Task& task);

    std::mutex mutex_;
    std::condition_variable queued_;   // a task was queued, or the pool stops
    std::condition_variable ended_;    // a task of some group ended
    std::deque<WorkerGroup::Task*> queue_;

private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            queued_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;   // stopping, and nothing left
            WorkerGroup::Task* task = queue_.front();
            queue_.pop_front();
            lock.unlock();
            Finish(*task);
            lock.lock();
        }
    }

    bool stop_ = false;
    std::vector<std::thread> threads_;
};

Pool& Workers() {
    static Pool pool;
    return pool;
}

}  // namespace

void Pool::Finish(WorkerGroup::Task& task) {
    try {
        task.run();
    } catch (...) {
        task.failed = std::current_exception();
    }
    task.run = nullptr;   // what the task held goes now, not when the group ends
    {
        const std::lock_guard lock(mutex_);
        task.Ended();
    }
    ended_.notify_all();
}

WorkerGroup::WorkerGroup() = default;

WorkerGroup::~WorkerGroup() { WaitNoThrow(); }

void WorkerGroup::Run(std::function<void()> task) {
    Pool& pool = Workers();
    tasks_.push_back(std::make_unique<Task>(Task{this, std::move(task), nullptr}));
    {
        const std::lock_guard lock(pool.mutex_);
        ++pending_;
        pool.queue_.push_back(tasks_.back().get());
    }
    pool.queued_.notify_one();
}

void WorkerGroup::WaitNoThrow() noexcept {
    if (tasks_.empty()) return;
    Pool& pool = Workers();
    // The tasks no worker has taken yet are taken off the queue and run here.
    std::vector<Task*> mine;
    {
        const std::lock_guard lock(pool.mutex_);
        std::erase_if(pool.queue_, [&](Task* t) {
            if (t->group != this) return false;
            mine.push_back(t);
            return true;
        });
    }
    for (Task* t : mine) pool.Finish(*t);
    std::unique_lock lock(pool.mutex_);
    pool.ended_.wait(lock, [this] { return pending_ == 0; });
}

void WorkerGroup::Wait() {
    WaitNoThrow();
    std::vector<std::unique_ptr<Task>> ended = std::move(tasks_);
    tasks_.clear();
    for (const auto& t : ended)
        if (t->failed) std::rethrow_exception(t->failed);
}

void WorkerGroup::WaitDropping() noexcept {
    WaitNoThrow();
    tasks_.clear();
}

size_t WorkerCount() { return Workers().Workers(); }

void RunParts(size_t count, const std::function<void(size_t)>& part) {
    if (count == 0) return;
    WorkerGroup group;
    for (size_t k = 1; k < count; ++k) group.Run([&part, k] { part(k); });
    // A failure of part 0 is the first; the group's end waits for the others before it leaves.
    part(0);
    group.Wait();
}
