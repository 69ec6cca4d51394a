// Saving and opening a data file with the full 500000-entry contact database, and the change
// detection on it. For scale: writing and reading the same number of bytes as one file.
#include "app/bands.h"
#include "app/system_probes.h"
#include "files/change_detection.h"
#include "files/data_file_io.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QString g_path;

// Every database and contact-list entry in use, with texts of typical lengths.
void FillContacts(Codeplug& cp) {
    for (int32_t i = 0; i < cp.RX_Contacts.size(); ++i) FillTypicalContact(cp.RX_Contacts[i], i);
    for (int32_t i = 0; i < static_cast<int32_t>(cp.Contacts.size()); ++i)
        FillTypicalContact(cp.Contacts[static_cast<size_t>(i)], i);
}

void BM_SaveFileData(benchmark::State& state) {
    for (auto _ : state) {
        if (!SaveFileData(BenchReporter())) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(g_path).size());
}
BENCHMARK(BM_SaveFileData)->Unit(benchmark::kMillisecond);

void BM_OpenDataFile(benchmark::State& state) {
    for (auto _ : state) {
        if (!Open_Data_File(true, BenchReporter())) state.SkipWithError("open failed");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(g_path).size());
}
BENCHMARK(BM_OpenDataFile)->Unit(benchmark::kMillisecond);

// Unchanged: every table is walked once.
void BM_IsDataChanged(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(IsDataChanged());
}
BENCHMARK(BM_IsDataChanged)->Unit(benchmark::kMillisecond);

// The last database entry changed: found at the end of the database walk.
void BM_IsDataChangedLastContact(benchmark::State& state) {
    ContactRecord& last = Cur().RX_Contacts[Cur().RX_Contacts.size() - 1];
    last.Remarks = "edited";
    for (auto _ : state) benchmark::DoNotOptimize(IsDataChanged());
    last = FileImage().RX_Contacts[Cur().RX_Contacts.size() - 1];
}
BENCHMARK(BM_IsDataChangedLastContact)->Unit(benchmark::kMillisecond);

// Worst case of an unchanged codeplug: every database entry differs from its image only in bytes
// that do not count (a name padded with NULs, not blanks), so every entry is walked field by field.
void BM_IsDataChangedFieldWalk(benchmark::State& state) {
    for (ContactRecord& r : Cur().RX_Contacts) {
        const QString name = r.Name.Text();
        r.Name.Clear();
        for (int i = 0; i < name.size(); ++i) r.Name.chars[static_cast<size_t>(i)] = name[i].unicode();
    }
    for (auto _ : state) {
        if (IsDataChanged()) state.SkipWithError("found a change");
    }
    Cur() = FileImage();
}
BENCHMARK(BM_IsDataChangedFieldWalk)->Unit(benchmark::kMillisecond);

// For scale: the file's bytes written to and read from another file.
void BM_RawWriteRead(benchmark::State& state) {
    QFile in(g_path);
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    const QString other = g_path + ".raw";
    for (auto _ : state) {
        QFile out(other);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
        out.close();
        QFile back(other);
        back.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(back.readAll());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size() * 2);
}
BENCHMARK(BM_RawWriteRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    SysLcidText = QStringLiteral("409");
    InitModelConstants();
    AllocateTableSets();
    InitData(BenchReporter());
    FillContacts(Cur());
    GetCurAllData(BenchReporter());
    g_path = folder.file("full.rdt");
    CurrentFileName = g_path;
    if (!SaveFileData(BenchReporter())) {
        std::fprintf(stderr, "the first save failed\n");
        return 1;
    }
    std::printf("data file with %d database entries and %zu contacts in use: %.1f MB\n", Cur().RX_Contacts.size(),
                Cur().Contacts.size(), QFileInfo(g_path).size() / (1024.0 * 1024.0));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
