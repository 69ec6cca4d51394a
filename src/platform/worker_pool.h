#pragma once
// A few threads kept for the whole run, made on first use, that run the parts of a large job (a
// contact database decoded, compressed, copied or compared in parts) beside the thread that asked.
// Starting threads for every job costs more than a small part of it: each start maps and each end
// unmaps a stack, which stops every core for a moment.
//
//     WorkerGroup group;
//     for (size_t k = 1; k < parts; ++k) group.Run([&, k] { Part(k); });
//     Part(0);
//     group.Wait();   // rethrows the first failure, in the order the tasks were given
//
// Wait() runs the group's tasks that no worker has taken yet on the waiting thread, so a task may
// itself use a group, and with no worker at all (a single core, no thread to be had) everything
// still runs, one task after the other. Groups of several threads share the same workers.
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class WorkerGroup {
public:
    WorkerGroup();
    // Waits for the tasks still running (their failures are dropped): they may use what the
    // group's owner is about to free.
    ~WorkerGroup();
    WorkerGroup(const WorkerGroup&) = delete;
    WorkerGroup& operator=(const WorkerGroup&) = delete;

    // Queues a task for a worker.
    void Run(std::function<void()> task);
    // Returns when every task given so far has ended; then rethrows the failure of the first task
    // (in the order given) that failed. The group may be given new tasks afterwards.
    void Wait();
    // Returns when every task given so far has ended; their failures are dropped.
    void WaitDropping() noexcept;

    struct Task;

private:
    void WaitNoThrow() noexcept;

    std::vector<std::unique_ptr<Task>> tasks_;
    size_t pending_ = 0;   // tasks given and not yet ended; guarded by the workers' lock
};

// The workers beside the calling thread: one fewer than the CPUs the process may use when they are
// made (UsableCpus()), at most seven. Made on first call. Every count of parts run at once starts
// from it, so that no job splits into more threads than there are CPUs to run them.
size_t WorkerCount();

// The CPUs the calling thread may run on now: those of its affinity mask, fewer when a CPU quota
// (the control group's "cpu.max", or the older quota and period files) grants less time; at least 1.
size_t UsableCpus();

// The CPUs a quota grants, rounded up: "150000 100000" gives 2, "max 100000" (no quota) nothing;
// nothing either for a text that is not a quota.
std::optional<size_t> CpusOfQuota(std::string_view cpuMax);

// Runs part(0) .. part(count - 1): part 0 on the calling thread, the others on the workers. Rethrows
// the first failure in part order once all have ended.
void RunParts(size_t count, const std::function<void(size_t)>& part);
