// The main window with a full codeplug (500000 database entries, 10000 contacts, 4000 channels): the
// window's load, File > Open with the grids refilled against reading the file into a buffer kept
// for the run, refilling every list after a codeplug was loaded, switching contact pages, and
// scrolling a page of 20000 contacts.
#include "app/progress.h"
#include "files/scratch_set.h"
#include "model/codeplug.h"
#include "app/bands.h"
#include "app/lang_text.h"
#include "model/default_codeplug.h"
#include "model/edit_state.h"
#include "model/table_sets.h"
#include "platform/app_paths.h"
#include "session/document.h"
#include "ui/main/frmMain.h"
#include "ui/main/grid_model.h"
#include "ui/main/main_hooks.h"
#include "files/data_file_io.h"
#include "bench_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

frmMain* g_window = nullptr;

// Paints what the view shows now, as the screen would after a scroll.
void Paint(QTableView* view) { view->viewport()->repaint(); }

void BM_WindowLoad(benchmark::State& state) {
    for (auto _ : state) {
        frmMain window(BenchReporter());
        window.resize(1200, 800);
        window.show();
        Paint(window.Grid(0));
        benchmark::DoNotOptimize(window.GridModel(17)->DrawnRowCount());
    }
}
BENCHMARK(BM_WindowLoad)->Unit(benchmark::kMillisecond);

// A whole new codeplug is in the tables: every grid refilled and the current one drawn.
void BM_ShowListByData(benchmark::State& state) {
    for (auto _ : state) {
        g_window->ShowListByData();
        Paint(g_window->Grid(Editing().EditKind));
    }
}
BENCHMARK(BM_ShowListByData)->Unit(benchmark::kMillisecond);

// Choosing another page of the contact database (each page is full: drawn whole under the
// progress window).
void BM_ContactPageSwitch(benchmark::State& state) {
    int16_t page = 0;
    for (auto _ : state) {
        page = static_cast<int16_t>((page + 7) % 25);
        Editing().ContactPage = page;
        g_window->GridModel(17)->Relabel(page);
        g_window->ReShow_GridData(17);
        Paint(g_window->Grid(17));
    }
}
BENCHMARK(BM_ContactPageSwitch)->Unit(benchmark::kMillisecond);

// One screen of the page after a jump of the scroll bar, rows not drawn before (lazy refill).
void BM_ScrollContactPage(benchmark::State& state) {
    QTableView* view = g_window->Grid(17);
    int top = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g_window->GridModel(17)->Refill();
        top = (top + 4999) % 19900;
        state.ResumeTiming();
        view->verticalScrollBar()->setValue(top);
        Paint(view);
    }
}
BENCHMARK(BM_ScrollContactPage)->Unit(benchmark::kMicrosecond);

}   // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir writable;
    AppPaths::SetProgramFolder(ResourcesFolder());
    AppPaths::SetWritableFolder(writable.path());
    SetCurrentLanguage(1, QStringLiteral("english.ini"));
    InitModelConstants();
    AllocateTableSets();
    InitEditFlags();
    InitData(BenchReporter());

    QElapsedTimer fill;
    fill.start();
    FillFullCodeplug(Cur());
    std::printf("filling a full codeplug: %lld ms\n", static_cast<long long>(fill.elapsed()));

    // Start-up to a usable window once, as the program does it.
    QElapsedTimer first;
    first.start();
    auto window = std::make_unique<frmMain>(BenchReporter());
    window->resize(1200, 800);
    window->show();
    Paint(window->Grid(0));
    std::printf("first window load with a full codeplug: %lld ms\n", static_cast<long long>(first.elapsed()));
    g_window = window.get();

    // The contact database grid shown, so that ShowListByData draws its full page.
    Editing().EditKind = ListContactDatabase;
    window->SelectShowList(ListContactDatabase);

    // File > Open of a file with a full codeplug, the grids refilled and drawn, against reading the
    // same file into a buffer kept for the run (the figure into fresh memory beside it). The open
    // checks the whole contact database and decodes the pages the grid shows; the others are
    // decoded when first used, and the first use of the whole table (a save, the change detection,
    // an export) is timed apart below, as what the user meets then.
    {
        BenchFolder silent;
        AppPaths::SetProgramFolder(ResourcesFolder());
        OpenDocument().Reset(silent.file(QStringLiteral("full.rdt")), false);
        if (!OpenDocument().Save(OpenDocument().Name(), *FilesScratchSet(), BenchReporter())) return 1;
        ConnectMainWindowHooks(*window);
        auto openOnce = [&] {
            if (!OpenDocument().Open(OpenDocument().Name(), false, FilesScratchSet(), ProgramProgress(),
                                     BenchReporter()))
                std::exit(1);
            Paint(window->Grid(Editing().EditKind));
        };
        if (argc > 1 && std::strcmp(argv[1], "--profile-open") == 0) {
            // Under a profiler: opens only, after two to warm up and a pause to attach (perf record -p).
            openOnce();
            openOnce();
            std::fprintf(stderr, "opening\n");
            QThread::sleep(2);
            for (int i = 0; i < 60; ++i) openOnce();
            return 0;
        }
        const auto [open, read] = MedianPair(7, openOnce, [] { PlainRead(OpenDocument().Name()); });
        const double fresh = FreshReadMs(OpenDocument().Name());
        std::vector<double> rest;
        for (int i = 0; i < 5; ++i) {
            if (!OpenDocument().Open(OpenDocument().Name(), false, FilesScratchSet(), ProgramProgress(),
                                     BenchReporter()))
                std::exit(1);
            Paint(window->Grid(Editing().EditKind));
            rest.push_back(TimeMs([] { benchmark::DoNotOptimize(std::as_const(Cur().RX_Contacts).begin()); }));
        }
        PrintRatio("File > Open with the grid refill", open, "read into a kept buffer", read);
        std::printf("%-44s %8.1f ms\n", "  (read into fresh memory)", fresh);
        std::printf("%-44s %8.1f ms\n", "  (the other database pages, at first whole use)", Median(rest));
        PrintRowMs(
            "File > Open + grid refill", open, "read into a kept buffer", read, "<= 3x",
            QByteArray("fresh memory: " + QByteArray::number(fresh, 'f', 1) + " ms; the other database pages at " +
                       "first whole use: " + QByteArray::number(Median(rest), 'f', 1) + " ms")
                .constData());
        DisconnectMainWindowHooks();
        AppPaths::SetWritableFolder(writable.path());
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_window = nullptr;
    window.reset();
    return 0;
}
