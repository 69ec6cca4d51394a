// CSV export and import of the full 500000-entry contact database. Each figure is printed as a ratio
// to a baseline measured in the same run: the export to writing the same bytes as a save writes them,
// the import (reading, splitting, storing into the staging set, the completion) to reading the bytes
// whole; and, where python3 is present, the import to Python's csv module merely parsing the file.
#include "app/progress.h"
#include "app/system_probes.h"
#include "app/program_state.h"
#include "exchange/csv/csv_export.h"
#include "exchange/csv/csv_import.h"
#include "exchange/csv/csv_kinds.h"
#include "model/codeplug.h"
#include "model/table_sets.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "bench_support.h"

namespace {

// Python's csv module reading every row of the file.
constexpr const char* kPythonCsv =
    "import csv,sys,time\n"
    "t=time.perf_counter()\n"
    "with open(sys.argv[1],newline='',encoding='cp1252') as f:\n"
    "    n=sum(1 for _ in csv.reader(f))\n"
    "print((time.perf_counter()-t)*1000)\n";

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    Program().SysLcidText = QStringLiteral("409");
    AllocateTableSets();
    std::unique_ptr<Codeplug> work = Codeplug::Create();
    for (int32_t i = 0; i < work->RX_Contacts.size(); ++i) FillTypicalContact(work->RX_Contacts[i], i);
    const QString path = folder.file("ContactDatabase.CSV");
    const QString plainPath = folder.file("plain.CSV");
    const CsvOptions options{};

    auto exportOnce = [&] { Check(ExportToFile(*work, CsvContactDatabaseKind, path, options, BenchReporter()), "the export"); };
    exportOnce();
    QFile file(path);
    Check(file.open(QIODevice::ReadOnly), "reading the export");
    const QByteArray bytes = file.readAll();
    file.close();
    std::printf("contact database CSV: %d records, %.1f MB\n", work->RX_Contacts.size(), bytes.size() / (1024.0 * 1024.0));

    const auto [exportMs, writeMs] = MedianPair(5, exportOnce, [&] { Check(PlainSave(plainPath, bytes), "the plain save"); });
    PrintRatio("export", exportMs, "write+fdatasync+rename", writeMs);

    std::unique_ptr<Codeplug> target = Codeplug::Create();
    auto importOnce = [&] {
        Progress progress;
        CsvImportRun run(ImportStaging(), *target, BenchReporter(), progress, options);
        run.Begin();
        Check(run.ImportFromFile(CsvContactDatabaseKind, path) && run.FailedFiles().isEmpty(), "the import");
        run.Complete(*target);
    };
    {
        Progress progress;
        CsvImportRun run(ImportStaging(), *target, BenchReporter(), progress, options);
        const double b = TimeMs([&] { run.Begin(); });
        const double i = TimeMs([&] { run.ImportFromFile(CsvContactDatabaseKind, path); });
        const double c = TimeMs([&] { run.Complete(*target); });
        std::printf("import steps: begin %.1f ms, reading %.1f ms, completion %.1f ms\n", b, i, c);
    }
    const auto [importMs, readMs] = MedianPair(5, importOnce, [&] { Check(PlainRead(path) == static_cast<size_t>(bytes.size()), "the plain read"); });
    Check(target->RX_Contacts[499999].Code == work->RX_Contacts[499999].Code, "the imported records");
    PrintRatio("import with checks and completion", importMs, "plain read", readMs);

    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        std::printf("python3 not found: no comparison with its csv module\n");
        return 0;
    }
    std::vector<double> py;
    for (int i = 0; i < 3; ++i) py.push_back(PythonMs(python, kPythonCsv, path));
    const double pyMs = Median(py);
    if (pyMs > 0)
        PrintRatio("import with checks and completion", importMs, "python csv parse only", pyMs);
    return 0;
}
