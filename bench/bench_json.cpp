// JSON exchange of a codeplug with the full 500000-entry contact database. Each figure is printed
// as a ratio to a baseline measured in the same run: the export to writing the contact database's
// table file as a save writes it, the import to reading that file whole; and, where python3 is
// present, the import to Python's json module parsing the file's lines.
#include "exchange/json/export_worker.h"
#include "exchange/json/import_worker.h"
#include "model/codeplug.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include "bench_support.h"

namespace {

// Python's json module parsing every row line of the file.
constexpr const char* kPythonJson =
    "import json,sys,time\n"
    "t=time.perf_counter()\n"
    "with open(sys.argv[1],encoding='cp1252') as f:\n"
    "    n=sum(1 for l in f if len(l)>4 and json.loads(l))\n"
    "print((time.perf_counter()-t)*1000)\n";

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    StartWithDefaultCodeplug();
    std::unique_ptr<Codeplug> work = Codeplug::Create();
    work->AssignExceptContactDatabase(Cur());
    for (int32_t i = 0; i < work->RX_Contacts.size(); ++i) FillTypicalContact(work->RX_Contacts[i], i);
    const QString index = folder.file("set.LSTJ");
    const QString table = folder.file("RxContacts.json");
    const QString plainPath = folder.file("plain.json");

    auto exportOnce = [&] { Check(ExportJson(*work, 0, index).ok, "the export"); };
    {
        ExportHooks hooks;
        int steps = 0;
        hooks.progress = [&](int, int) { ++steps; };
        const double ms = TimeMs([&] { Check(ExportJson(*work, 0, index, {}, hooks).ok, "the export"); });
        std::printf("first export %.1f ms, %d progress steps\n", ms, steps);
    }
    QFile file(table);
    Check(file.open(QIODevice::ReadOnly), "reading the contact database file");
    const QByteArray bytes = file.readAll();
    file.close();
    std::printf("contact database JSON: %d records, %.1f MB\n", work->RX_Contacts.size(), bytes.size() / (1024.0 * 1024.0));

    const auto [exportMs, writeMs] = MedianPair(3, exportOnce, [&] { Check(PlainSave(plainPath, bytes), "the plain save"); });
    PrintRatio("export of the whole set", exportMs, "write+fdatasync+rename", writeMs);

    std::unique_ptr<Codeplug> target = Codeplug::Create();
    target->AssignExceptContactDatabase(Cur());
    auto importOnce = [&] {
        const ImportResult result = ImportJson(*target, index);
        if (!result.clean()) std::fprintf(stderr, "%s\n", qPrintable(ProblemLines(result, 5)));
        Check(result.clean(), "the import");
    };
    std::printf("first import %.1f ms\n", TimeMs(importOnce));
    int32_t differing = 0;
    for (int32_t i = 0; i < work->RX_Contacts.size(); ++i) differing += !(target->RX_Contacts[i] == work->RX_Contacts[i]);
    Check(differing == 0, "the round trip of every contact");
    const auto [importMs, readMs] = MedianPair(3, importOnce, [&] { Check(PlainRead(table) == static_cast<size_t>(bytes.size()), "the plain read"); });
    PrintRatio("import of the whole set", importMs, "plain read", readMs);

    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        std::printf("python3 not found: no comparison with its json module\n");
        return 0;
    }
    std::vector<double> py;
    for (int i = 0; i < 3; ++i) py.push_back(PythonMs(python, kPythonJson, table));
    const double pyMs = Median(py);
    if (pyMs > 0) PrintRatio("import of the whole set", importMs, "python json parse of the lines only", pyMs);
    return 0;
}
