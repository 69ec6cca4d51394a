// The default codeplug and whole-set copies with the full 500000-entry contact database.
#include "model/codeplug.h"
#include "app/bands.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sys/resource.h>

namespace {

// Each iteration calls InitData again on the sets that main has already allocated and filled, so
// this measures rebuilding the default codeplug, not the cold first run.
void BM_InitData(benchmark::State& state) {
    for (auto _ : state) InitData(BenchReporter());
}
BENCHMARK(BM_InitData)->Unit(benchmark::kMillisecond);

// Working set -> file image (GetCurAllData) and back (SetCurAllData).
void BM_GetCurAllData(benchmark::State& state) {
    for (auto _ : state) GetCurAllData(BenchReporter());
    // Each iteration counts as processing the working set's whole MemoryBytes, so the reported
    // rate is one full set's size divided by the time of one GetCurAllData.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Cur().MemoryBytes()));
}
BENCHMARK(BM_GetCurAllData)->Unit(benchmark::kMillisecond);

void BM_SetCurAllData(benchmark::State& state) {
    for (auto _ : state) SetCurAllData();
}
BENCHMARK(BM_SetCurAllData)->Unit(benchmark::kMillisecond);

void BM_CompareSets(benchmark::State& state) {
    // DoNotOptimize keeps the result of the whole-set comparison, so the compiler cannot discard
    // the comparison of the working set against the file image.
    for (auto _ : state) benchmark::DoNotOptimize(Cur() == FileImage());
}
BENCHMARK(BM_CompareSets)->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    InitModelConstants();
    // The start-up cost: the first allocation of the three sets and the first default codeplug.
    QElapsedTimer cold;
    cold.start();
    AllocateTableSets();
    const double allocMs = cold.nsecsElapsed() / 1e6;
    InitData(BenchReporter());
    // The timer keeps running through InitData, so its cost is the total elapsed time minus
    // allocMs.
    std::printf("start-up: first AllocateTableSets %.1f ms, first InitData %.1f ms\n", allocMs,
                cold.nsecsElapsed() / 1e6 - allocMs);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux, ru_maxrss is the peak resident size in kilobytes, so this is the highest figure so
    // far, not the current one.
    std::printf("resident after start-up: %.1f MB\n", usage.ru_maxrss / 1024.0);
    const double mb = 1024.0 * 1024.0;
    std::printf("one table set: %.1f MB (%.1f MB tables, %.1f MB contact database of %d entries of %zu bytes)\n",
                Cur().MemoryBytes() / mb, sizeof(Codeplug) / mb, Cur().RX_Contacts.size() * sizeof(ContactRecord) / mb,
                Cur().RX_Contacts.size(), sizeof(ContactRecord));
    return RunBenchmarks(argc, argv);
}
