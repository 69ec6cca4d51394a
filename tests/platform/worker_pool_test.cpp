#include "platform/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#include <sys/wait.h>
#endif

namespace {

// Far more tasks than workers, each slow enough that the workers are all busy when Wait() begins.
TEST(WorkerGroup, RunsEveryTaskOnceWhenThereAreMoreThanWorkers) {
    const size_t count = 8 * (WorkerCount() + 1) + 3;
    std::vector<std::atomic<int>> runs(count);
    WorkerGroup group;
    for (size_t k = 0; k < count; ++k)
        group.Run([&runs, k] {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++runs[k];
        });
    group.Wait();
    for (size_t k = 0; k < count; ++k) EXPECT_EQ(runs[k].load(), 1) << "task " << k;
}

// The first failure in the order given is the one rethrown, once every task has ended; the group
// then works as before.
TEST(WorkerGroup, RethrowsTheFirstFailureAfterAllEndedAndIsUsableAgain) {
    std::atomic<int> ended{0};
    WorkerGroup group;
    for (int k = 0; k < 12; ++k)
        group.Run([&ended, k] {
            std::this_thread::sleep_for(std::chrono::microseconds(100 * (12 - k)));   // the later fail sooner
            ++ended;
            if (k == 3 || k == 9) throw std::runtime_error("task " + std::to_string(k));
        });
    try {
        group.Wait();
        ADD_FAILURE() << "no failure rethrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "task 3");
    }
    EXPECT_EQ(ended.load(), 12);

    std::atomic<int> again{0};
    for (int k = 0; k < 5; ++k) group.Run([&again] { ++again; });
    EXPECT_NO_THROW(group.Wait());
    EXPECT_EQ(again.load(), 5);
}

// Tasks that wait for groups of their own: the waiting threads run their own tasks, so nothing
// waits for a worker that is itself waiting.
TEST(WorkerGroup, TasksMayUseGroupsOfTheirOwn) {
    std::atomic<int> leaves{0};
    WorkerGroup outer;
    for (int k = 0; k < 16; ++k) outer.Run([&leaves] { RunParts(16, [&leaves](size_t) { ++leaves; }); });
    outer.Wait();
    EXPECT_EQ(leaves.load(), 16 * 16);
}

TEST(RunParts, RunsPartZeroHereAndRethrowsTheFirstFailingPartAfterTheOthers) {
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id zeroOn;
    std::atomic<int> ended{0};
    try {
        RunParts(6, [&](size_t k) {
            if (k == 0) zeroOn = std::this_thread::get_id();
            std::this_thread::sleep_for(std::chrono::milliseconds(k == 0 ? 0 : 2));
            ++ended;
            if (k == 0 || k == 4) throw std::runtime_error("part " + std::to_string(k));
        });
        ADD_FAILURE() << "no failure rethrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "part 0");
    }
    EXPECT_EQ(zeroOn, caller);
    EXPECT_EQ(ended.load(), 6);

    RunParts(0, [](size_t) { ADD_FAILURE() << "a part of none"; });
}

TEST(WorkerPool, QuotaTextsGiveTheCpusTheyGrant) {
    const struct {
        const char* text;
        std::optional<size_t> cpus;
    } cases[] = {
        {"max 100000\n", std::nullopt}, {"200000 100000\n", 2},       {"150000 100000", 2},       {"50000 100000", 1},
        {"-1 100000", std::nullopt},    {"100000 0", std::nullopt},   {"0 100000", std::nullopt}, {"", std::nullopt},
        {"100000", std::nullopt},       {"1e5 100000", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CpusOfQuota(c.text), c.cpus) << c.text;
}

#ifdef __linux__
// The pool is made once per process, so it is made in a process of its own: one started while the
// process may run on two CPUs, which must not start more workers than those two can run.
TEST(WorkerPool, PoolUnderATwoCpuMaskStartsAtMostTwoThreads) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    if (CPU_COUNT(&all) < 3) GTEST_SKIP() << "needs three CPUs to take one away";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            cpu_set_t two;
            CPU_ZERO(&two);
            for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
                if (CPU_ISSET(cpu, &all)) {
                    CPU_SET(cpu, &two);
                    ++taken;
                }
            if (sched_setaffinity(0, sizeof two, &two) != 0) std::_Exit(100);
            if (UsableCpus() > 2) std::_Exit(101);
            std::_Exit(static_cast<int>(WorkerCount()));   // beside the calling thread
        },
        [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) <= 1; }, "");
}
#endif

}   // namespace
