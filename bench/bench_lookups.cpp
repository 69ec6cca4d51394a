// Name and ID checks and the name generator over a full contact database (500000 records in use).
#include "app/system_probes.h"
#include "app/program_state.h"
#include "model/codeplug.h"
#include "model/default_names.h"
#include "model/edit_state.h"
#include "model/uniqueness.h"

#include <QCoreApplication>
#include "bench_support.h"
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int16_t kDatabase = ListContactDatabase;

Codeplug& Set() {
    static const std::unique_ptr<Codeplug> set = [] {
        auto s = Codeplug::Create();
        for (int32_t i = 0; i < s->RX_Contacts.size(); ++i) {
            ContactRecord& c = s->RX_Contacts[i];
            FillTypicalContact(c, i);
            c.Call_Type = i % 2;
            c.Name = QStringLiteral("Contact %1").arg(i + 1);   // the numbered names the lookups walk
        }
        for (int i = 0; i < 4000; ++i) {
            ChannelData& ch = s->ChannelDadas[i];
            ch.Valid = 1;
            ch.RX_Fre = 430.0 + i * 0.0125;
            ch.Name = QStringLiteral("Channel %1").arg(i + 1);
        }
        return s;
    }();
    return *set;
}

// The wanted name is free: one pass over the database.
void BM_GetNextFreeName_Free(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GetNextFreeName(Set(), kDatabase, 0, "Somebody new", 16));
}
BENCHMARK(BM_GetNextFreeName_Free)->Unit(benchmark::kMillisecond);

// "Contact 1" to "Contact 500000" are taken: the counter finds "Contact10".
void BM_GetDefaultName_Contact(benchmark::State& state) {
    Editing().EditKind = kDatabase;
    for (auto _ : state) benchmark::DoNotOptimize(GetDefaultName_Contact(Set(), 0));
}
BENCHMARK(BM_GetDefaultName_Contact)->Unit(benchmark::kMillisecond);

// The worst case: the records carry the empty name and the bare numbers "1" to "499999", and the
// wanted name is empty, so 500000 candidates are taken before "500000".
void BM_GetNextFreeName_AllNumbersTaken(benchmark::State& state) {
    static const std::unique_ptr<Codeplug> numbered = [] {
        auto s = Codeplug::Create();
        for (int32_t i = 0; i < s->RX_Contacts.size(); ++i) {
            s->RX_Contacts[i].Valid = 1;
            s->RX_Contacts[i].Name = i == 0 ? QString() : QString::number(i);
        }
        return s;
    }();
    QString name;
    for (auto _ : state) benchmark::DoNotOptimize(name = GetNextFreeName(*numbered, kDatabase, -1, "", 16));
    state.SetLabel(name.toStdString());
}
BENCHMARK(BM_GetNextFreeName_AllNumbersTaken)->Unit(benchmark::kMillisecond);

void BM_IsNameFree(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(IsNameFree(Set(), kDatabase, "Contact 499999", 0));
}
BENCHMARK(BM_IsNameFree)->Unit(benchmark::kMillisecond);

void BM_Check_Name_Unique(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Check_Name_Unique(Set(), 0, kDatabase, "Nobody"));
}
BENCHMARK(BM_Check_Name_Unique)->Unit(benchmark::kMillisecond);

void BM_Check_ID_Unique(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Check_ID_Unique(Set(), 0, kDatabase, "999", 1));
}
BENCHMARK(BM_Check_ID_Unique)->Unit(benchmark::kMillisecond);

// 4000 channels in use, none equal in name: the frequency texts are never made.
void BM_Check_CH_Unique(benchmark::State& state) {
    const ChannelData record = Set().ChannelDadas[10];
    for (auto _ : state) benchmark::DoNotOptimize(Check_CH_Unique(Set(), 10, "Channel 11", record));
}
BENCHMARK(BM_Check_CH_Unique)->Unit(benchmark::kMicrosecond);

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Program().SysLcidText = QStringLiteral("409");
    Set();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
