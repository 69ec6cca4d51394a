#include "platform/worker_pool.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

struct WorkerGroup::Task {
    WorkerGroup* group;
    std::function<void()> run;
    std::exception_ptr failed;

    // Counts the task as ended, under the workers' lock.
    void Ended() { --group->pending_; }
};

namespace {

constexpr size_t MaxWorkers = 7;

std::optional<size_t> Number(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    size_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

#ifdef __linux__
std::string FileText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The least of the quotas on the control group's path and on each group above it: a parent's
// quota holds for every group under it.
std::optional<size_t> QuotaOnPath(const std::string& root, std::string path, bool unified) {
    std::optional<size_t> least;
    for (;;) {
        std::optional<size_t> cpus;
        const std::string folder = root + path;
        if (unified) {
            cpus = CpusOfQuota(FileText(folder + "/cpu.max"));
        } else {
            // The older hierarchy: quota -1 is none.
            const std::string quota = FileText(folder + "/cpu.cfs_quota_us");
            const std::string period = FileText(folder + "/cpu.cfs_period_us");
            if (!quota.empty() && !period.empty()) cpus = CpusOfQuota(quota.substr(0, quota.find('\n')) + " " + period);
        }
        if (cpus && (!least || *cpus < *least)) least = cpus;
        const size_t slash = path.find_last_of('/');
        if (path.empty() || slash == std::string::npos) break;
        path.resize(slash);
    }
    return least;
}

// The CPU quota of the process's control groups ("/proc/self/cgroup": "0::<path>" for the unified
// hierarchy, "<n>:cpu,cpuacct:<path>" for the older one).
std::optional<size_t> QuotaCpus() {
    std::ifstream in("/proc/self/cgroup");
    std::optional<size_t> least;
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find(':');
        const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        if (path == "/") path.clear();
        std::optional<size_t> cpus;
        if (controllers.empty()) {
            cpus = QuotaOnPath("/sys/fs/cgroup", path, true);
        } else if (controllers == "cpu" || controllers.starts_with("cpu,") ||
                   controllers.find(",cpu,") != std::string::npos || controllers.ends_with(",cpu")) {
            cpus = QuotaOnPath("/sys/fs/cgroup/" + controllers, path, false);
            if (!cpus) cpus = QuotaOnPath("/sys/fs/cgroup/cpu", path, false);
        }
        if (cpus && (!least || *cpus < *least)) least = cpus;
    }
    return least;
}
#endif

class Pool {
public:
    Pool() {
        const size_t wanted = std::min(MaxWorkers, UsableCpus() - 1);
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

}   // namespace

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

std::optional<size_t> CpusOfQuota(std::string_view cpuMax) {
    while (!cpuMax.empty() && (cpuMax.back() == '\n' || cpuMax.back() == ' ')) cpuMax.remove_suffix(1);
    const size_t space = cpuMax.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::optional<size_t> quota = Number(cpuMax.substr(0, space));
    const std::optional<size_t> period = Number(cpuMax.substr(space + 1));
    if (!quota || !period || *period == 0 || *quota == 0) return std::nullopt;   // "max", "-1": none
    return (*quota + *period - 1) / *period;
}

size_t UsableCpus() {
    size_t cpus = std::max(1u, std::thread::hardware_concurrency());
#ifdef __linux__
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) cpus = std::max(1, CPU_COUNT(&mask));
    if (const std::optional<size_t> quota = QuotaCpus()) cpus = std::min(cpus, *quota);
#endif
    return std::max<size_t>(1, cpus);
}

void RunParts(size_t count, const std::function<void(size_t)>& part) {
    if (count == 0) return;
    WorkerGroup group;
    for (size_t k = 1; k < count; ++k) group.Run([&part, k] { part(k); });
    // A failure of part 0 is the first; the group's end waits for the others before it leaves.
    part(0);
    group.Wait();
}
