// Resident memory that a run keeps after the first CSV import and the save after it, on a full
// codeplug. Each measurement is a fresh process that starts as the program does, opens the data
// file (the baseline: what the open codeplug needs), imports a CSV file into the working set and
// saves; the resident memory is read from /proc/self/statm after each step, and once more after a
// second import and save (which should need no more). The figures are medians over the processes
// of what the import and the save left resident above the open, for the channels, the contacts and
// the contact database; the summary row gives the kind that keeps the most, the others beside it.
#include "app/progress.h"
#include "exchange/csv/csv_columns.h"
#include "exchange/csv/csv_export.h"
#include "exchange/csv/csv_import.h"
#include "exchange/csv/csv_kinds.h"
#include "files/data_file_io.h"
#include "files/scratch_set.h"
#include "model/codeplug.h"
#include "model/table_sets.h"

#include <QCoreApplication>
#include <QProcess>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

#include "bench_support.h"
#include "session/document.h"

namespace {

constexpr int CsvChannelsKind = 0;

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

CsvOptions Options() {
    CsvOptions options{};
    options.contactColumns.fill(true);
    return options;
}

// The import as the Import dialog runs it, into the working set.
void Import(int kind, const QString& csv) {
    std::array<QString, 25> paths{};
    paths[static_cast<size_t>(kind)] = csv;
    Codeplug& into = *FilesScratchSet();
    const ImportOutcome out = RunImportFiles(paths, Cur(), into, BenchReporter(), ProgramProgress(), Options());
    Check(out.completed && out.failed.isEmpty(), "the import");
    OpenDocument().CsvImported(into, out.database, {});
}

void Save(const QString& rdt) { Check(OpenDocument().Save(rdt, *FilesScratchSet(), BenchReporter()), "the save"); }

// In a fresh process: opens the file, then imports and saves twice. Prints
// "resident <open> <import> <save> <second import and save>" in MB, then the milliseconds of the
// second import and save.
int Steps(int kind, const QString& rdt, const QString& csv) {
    BenchFolder folder;
    UseEnglishTexts();
    StartWithDefaultCodeplug();
    OpenDocument().Reset(rdt, false);
    Check(OpenDocument().Open(OpenDocument().Name(), true, FilesScratchSet(), ProgramProgress(), BenchReporter()),
          "the open");
    const double open = ResidentMb();
    if (kind < 0) {
        // The open codeplug with every database entry read once: what a set holding the whole
        // database decoded takes, the fair start for an import that brings in a whole database.
        const ContactDatabase& database = Cur().RX_Contacts;
        Check(database.begin() != nullptr, "the database");
        std::printf("resident %.1f %.1f %.1f %.1f %.1f\n", open, ResidentMb(), 0.0, 0.0, 0.0);
        return 0;
    }
    Import(kind, csv);
    const double imported = ResidentMb();
    Save(rdt);
    const double saved = ResidentMb();
    const double ms = TimeMs([&] {
        Import(kind, csv);
        Save(rdt);
    });
    const double again = ResidentMb();
    std::printf("resident %.1f %.1f %.1f %.1f %.1f\n", open, imported, saved, again, ms);
    return 0;
}

struct Figures {
    double open = 0, imported = 0, saved = 0, again = 0, ms = 0;
};

Figures Measure(int kind, const QString& rdt, const QString& csv, int n) {
    std::vector<double> open, imported, saved, again, ms;
    for (int i = 0; i < n; ++i) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--steps"), QString::number(kind), rdt, csv});
        Check(p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
              "the measuring process");
        const QByteArray text = p.readAllStandardOutput();
        const int at = text.lastIndexOf("resident ");
        Figures f;
        Check(at >= 0 && std::sscanf(text.constData() + at, "resident %lf %lf %lf %lf %lf", &f.open, &f.imported,
                                     &f.saved, &f.again, &f.ms) == 5,
              "the measuring process's report");
        open.push_back(f.open);
        imported.push_back(f.imported - f.open);
        saved.push_back(f.saved - f.open);
        again.push_back(f.again - f.open);
        ms.push_back(f.ms);
    }
    return {Median(open), Median(imported), Median(saved), Median(again), Median(ms)};
}

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 5 && std::strcmp(argv[1], "--steps") == 0)
        return Steps(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));

    BenchFolder folder;
    UseEnglishTexts();
    StartWithDefaultCodeplug();
    FillFullCodeplug(Cur());
    GetCurAllData(BenchReporter());
    const QString rdt = folder.file(QStringLiteral("full.rdt"));
    Save(rdt);

    struct Kind {
        int kind;
        const char* name;
    };
    const Kind kinds[] = {{CsvChannelsKind, "4000 channels"},
                          {CsvContactsKind, "10000 contacts"},
                          {CsvContactDatabaseKind, "contact database"}};
    // An import of the whole database ends with every entry decoded, which the open leaves to the
    // first use: its memory is counted from the open codeplug with its database decoded.
    const Figures decoded = Measure(-1, rdt, QString(), 3);
    std::printf("%-18s open %6.1f MB, with every database entry decoded %+6.1f MB\n", "", decoded.open,
                decoded.imported);
    // A save may give back more than the import took (the open's payload): figures can be negative.
    double worst = -std::numeric_limits<double>::infinity();
    Figures shown;
    bool shownDatabase = false;
    QByteArray note = "kept after the save:";
    for (const Kind& k : kinds) {
        const QString csv = folder.file(QStringLiteral("%1.CSV").arg(k.kind));
        Check(ExportToFile(Cur(), k.kind, csv, Options(), BenchReporter()), "the export");
        Figures f = Measure(k.kind, rdt, csv, 3);
        std::printf(
            "%-18s open %6.1f MB, kept above it: import %+6.1f MB, save %+6.1f MB, second import and save "
            "%+6.1f MB (%.0f ms)\n",
            k.name, f.open, f.imported, f.saved, f.again, f.ms);
        if (k.kind == CsvContactDatabaseKind) {
            f.open += decoded.imported;
            f.saved -= decoded.imported;
            f.again -= decoded.imported;
            std::printf("%-18s from the open codeplug with its database decoded: save %+6.1f MB, second %+6.1f MB\n",
                        "", f.saved, f.again);
        }
        note += QByteArray(" ") + k.name + " " + QByteArray::number(f.saved, 'f', 1) + " MB;";
        if (f.saved >= worst) {
            worst = f.saved;
            shown = f;
            shownDatabase = k.kind == CsvContactDatabaseKind;
        }
    }
    char now[64], base[64], kept[32];
    std::snprintf(now, sizeof now, "%.1f MB after import and save", shown.open + shown.saved);
    std::snprintf(base, sizeof base,
                  shownDatabase ? "%.1f MB after the open, database decoded" : "%.1f MB after the open", shown.open);
    std::snprintf(kept, sizeof kept, "%+.1f MB kept", worst);
    PrintRow("resident memory kept after the first CSV import and the save after it", now, "the open codeplug", base,
             kept, "<= 10 MB kept", note.chopped(1).constData());
    return 0;
}
