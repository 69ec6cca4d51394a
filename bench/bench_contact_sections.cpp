// The contact-database and friend sections of the data file with the full 500000-entry database:
// compressing it into the payload, reading it back, and the same bytes moved by one memcpy for
// scale. Prints the size of the section.
//
// 500000 records with typical texts take 24357897 bytes (48.7 a record). The write encodes in one
// pass into a payload buffer in large pages; the read decodes straight into the database entries.
#include "app/bands.h"
#include "files/compressed_contacts.h"
#include "files/payload_sections.h"
#include "model/codeplug.h"

#include <QCoreApplication>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

std::unique_ptr<Codeplug> g_set;
std::vector<uint8_t> g_bytes;

void Fill(Codeplug& cp) {
    for (int32_t i = 0; i < cp.RX_Contacts.size(); ++i) FillTypicalContact(cp.RX_Contacts[i], i);
}

std::vector<uint8_t> Write(Codeplug& cp) {
    FileCursor c;
    PayloadWriter w(c);
    ContactDatabaseSection(w, cp);
    FriendSection(w, cp);
    w.Finish();
    return std::move(c.FileDataBuffer);
}

void BM_WriteContactDatabase(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Write(*g_set));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_bytes.size()));
}
BENCHMARK(BM_WriteContactDatabase)->Unit(benchmark::kMillisecond);

void BM_ReadContactDatabase(benchmark::State& state) {
    for (auto _ : state) {
        FileCursor c(g_bytes);
        PayloadReader r(c, FileVersion::Current, BenchReporter());
        ContactDatabaseSection(r, *g_set);
        FriendSection(r, *g_set);
        r.Finish();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_bytes.size()));
}
BENCHMARK(BM_ReadContactDatabase)->Unit(benchmark::kMillisecond);

void BM_CopySameBytes(benchmark::State& state) {
    std::vector<uint8_t> to(g_bytes.size());
    for (auto _ : state) {
        std::memcpy(to.data(), g_bytes.data(), g_bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(g_bytes.size()));
}
BENCHMARK(BM_CopySameBytes)->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    InitModelConstants();
    g_set = Codeplug::Create();
    Fill(*g_set);
    g_bytes = Write(*g_set);
    std::printf("contact database and friend sections: %d records, %zu bytes (%.1f MB, %.1f bytes a record)\n",
                g_set->RX_Contacts.size(), g_bytes.size(), g_bytes.size() / (1024.0 * 1024.0),
                static_cast<double>(g_bytes.size()) / g_set->RX_Contacts.size());
    return RunBenchmarks(argc, argv);
}
