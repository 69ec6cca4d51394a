// CSV export and import on a full codeplug: the 500000-entry contact database, the 10000 contacts
// and the 4000 channels. Each figure is printed as a ratio to a baseline measured in the same run,
// alternating the two: the export to writing the same bytes as a save writes them, the import
// (reading, splitting, storing into the staging set, the completion with its reference upkeep) to
// reading the bytes whole into a buffer kept for the run; and, where python3 is present, the import
// to Python's csv module reading the same file, run in turn with the import. The import is the
// Import dialog's: into the scratch set, which the open document then takes.
#include "app/progress.h"
#include "app/system_probes.h"
#include "app/program_state.h"
#include "exchange/csv/csv_columns.h"
#include "exchange/csv/csv_export.h"
#include "exchange/csv/csv_import.h"
#include "exchange/csv/csv_kinds.h"
#include "files/scratch_set.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "session/document.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "bench_support.h"

namespace {

constexpr int CsvChannelsKind = 0;

// Python's csv module reading every row of the file.
constexpr const char* kPythonCsv =
    "import csv,sys,time\n"
    "t=time.perf_counter()\n"
    "with open(sys.argv[1],newline='',encoding='cp1252') as f:\n"
    "    n=sum(1 for _ in csv.reader(f))\n"
    "print((time.perf_counter()-t)*1000)\n";

struct Bench {
    BenchFolder folder;
    std::unique_ptr<Codeplug> work = Codeplug::Create();
    // The working codeplug, as the window has it (once the table sets are made).
    Codeplug* target = nullptr;
    CsvOptions options{};
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));

    // Exports the kind, then times the import against its baselines; returns the import and the
    // Python figures (Python negative when it did not run).
    std::pair<double, double> Kind(int kind, const char* name, int n) {
        const QString path = folder.file(QStringLiteral("%1.CSV").arg(kind));
        const QString plainPath = folder.file(QStringLiteral("plain.CSV"));
        auto exportOnce = [&] { Check(ExportToFile(*work, kind, path, options, BenchReporter()), "the export"); };
        exportOnce();
        QFile file(path);
        Check(file.open(QIODevice::ReadOnly), "reading the export");
        const QByteArray bytes = file.readAll();
        file.close();
        std::printf("%s CSV: %.1f MB\n", name, bytes.size() / (1024.0 * 1024.0));

        const auto [exportMs, writeMs] =
            MedianPair(n, exportOnce, [&] { Check(PlainSave(plainPath, bytes), "the plain save"); });
        PrintRatio((QByteArray(name) + " export").constData(), exportMs, "write+fdatasync+rename", writeMs);

        *target = *work;
        auto importOnce = [&] { DialogImport(kind, path); };
        {
            Progress progress;
            CsvImportRun run(ImportStaging(), *target, BenchReporter(), progress, options);
            const double b = TimeMs([&] { run.Begin(); });
            const double i = TimeMs([&] { run.ImportFromFile(kind, path); });
            const double c = TimeMs([&] { run.Complete(*FilesScratchSet()); });
            std::printf("%s import steps: begin %.1f ms, reading %.1f ms, completion %.1f ms\n", name, b, i, c);
        }
        const auto [importMs, readMs] = MedianPair(
            n, importOnce, [&] { Check(PlainRead(path) == static_cast<size_t>(bytes.size()), "the plain read"); });
        PrintRatio((QByteArray(name) + " import, checks and completion").constData(), importMs,
                   "read into a kept buffer", readMs);
        if (python.isEmpty()) return {importMs, -1};
        const auto [importMs2, pyMs] = MedianPair(n, importOnce, [&] { return PythonMs(python, kPythonCsv, path); });
        if (pyMs > 0)
            PrintRatio((QByteArray(name) + " import, checks and completion").constData(), importMs2,
                       "python csv module reading the file", pyMs);
        return {importMs2, pyMs};
    }

    // One import of the kind to warm up, then `times` in ProfiledImport (a sampling profiler needs
    // more than one): for a profiler that counts only inside it
    // (callgrind --toggle-collect='*ProfiledImport*').
    void Profile(int kind, int times) {
        const QString path = folder.file(QStringLiteral("%1.CSV").arg(kind));
        Check(ExportToFile(*work, kind, path, options, BenchReporter()), "the export");
        *target = *work;
        DialogImport(kind, path);
        for (int i = 0; i < times; ++i) ProfiledImport(kind, path);
    }
    // Alone of its body: a twin would be folded into it and counted with it.
    [[gnu::noinline]] void ProfiledImport(int kind, const QString& path) { DialogImport(kind, path); }

    // The Import dialog's run of one file into the scratch set, and the document taking it.
    void DialogImport(int kind, const QString& path) {
        Progress progress;
        std::array<QString, 25> paths{};
        paths[static_cast<size_t>(kind)] = path;
        const ImportOutcome out = RunImportFiles(paths, Cur(), *FilesScratchSet(), BenchReporter(), progress, options);
        Check(out.completed && out.failed.isEmpty(), "the import");
        OpenDocument().CsvImported(*FilesScratchSet(), out.database, {});
    }
};

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Bench bench;
    UseEnglishTexts();
    StartWithDefaultCodeplug();
    bench.target = &Cur();
    // Every contact column the features can show, so that the files carry the varied texts.
    bench.options.contactColumns.fill(true);
    bench.work->AssignExceptContactDatabase(Cur());
    FillFullCodeplug(*bench.work);
    if (argc > 1 && std::strcmp(argv[1], "--profile") == 0) {
        // Under a profiler: the contacts and the channels (or the one kind named) imported once
        // each (or as often as the number after the kind says), nothing timed.
        const char* only = argc > 2 ? argv[2] : "";
        const int times = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
        if (std::strcmp(only, "channels") != 0) bench.Profile(CsvContactsKind, times);
        if (std::strcmp(only, "contacts") != 0) bench.Profile(CsvChannelsKind, times);
        return 0;
    }
    if (bench.python.isEmpty()) std::printf("python3 not found: no comparison with its csv module\n");

    const auto [contacts, pyContacts] = bench.Kind(CsvContactsKind, "10000 contacts", 9);
    const auto [channels, pyChannels] = bench.Kind(CsvChannelsKind, "4000 channels", 9);
    bench.Kind(CsvContactDatabaseKind, "contact database", 5);
    Check(bench.target->RX_Contacts[499999].Code == bench.work->RX_Contacts[499999].Code, "the imported records");

    if (pyContacts > 0 && pyChannels > 0) {
        char now[48], base[48];
        std::snprintf(now, sizeof now, "%.1f / %.1f ms", contacts, channels);
        std::snprintf(base, sizeof base, "%.1f / %.1f ms", pyContacts, pyChannels);
        char ratio[48];
        std::snprintf(ratio, sizeof ratio, "%.2fx / %.2fx", contacts / pyContacts, channels / pyChannels);
        PrintRow("CSV import, 10000 contacts / 4000 channels", now, "Python's csv module reading the file", base, ratio,
                 "<= 1x");
    }
    return 0;
}
