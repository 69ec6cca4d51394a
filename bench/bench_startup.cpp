// Start-up of the program to its first window, against a separate program that shows an empty Qt
// main window (linking Qt Widgets only): both are fresh processes (the program itself, installed in
// a folder of its own), timed alike from their start to the moment their window has been shown and
// painted, when each reports its processor time and resident memory and leaves. With a data file holding a full codeplug as the last file, the window
// comes first and the file opens after it: both moments are timed. A second reference, controls like
// the program's first window in plain Qt, shows how much of the ratio Qt itself takes.
#include "files/scratch_set.h"
#include "model/codeplug.h"
#include "app/program_state.h"
#include "app/bands.h"
#include "app/system_probes.h"
#include "files/data_file_io.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "platform/ini.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include "bench_support.h"
#include "session/document.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A folder of its own for the program: a copy of it and of the files it ships with, as installed.
// Its settings and the last file it opens are those of that folder.
QString InstallProgram(const QString& folder) {
    const QDir to(folder);
    const QString program = to.filePath(QFileInfo(QStringLiteral(TZ_PROGRAM)).fileName());
    bool ok = QFile::copy(QStringLiteral(TZ_PROGRAM), program);
    const QDir from(ResourcesFolder());
    QDirIterator it(from.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (ok && it.hasNext()) {
        const QString target = to.filePath(from.relativeFilePath(it.next()));
        ok = QDir().mkpath(QFileInfo(target).path()) && QFile::copy(it.filePath(), target);
    }
    Check(ok, "installing the program in a folder of its own");
    return program;
}

struct Started {
    std::vector<double> cpuMs;
    std::vector<double> rssMb;
};

// Starts a program and returns the milliseconds from its start to its report; its processor time
// and resident memory go to `into`. `report` asks the program itself for its report ("1", or
// "loaded": once start-up has also opened the last file); the baselines report unasked.
double StartMs(const QString& program, const char* report, Started& into) {
    QProcess p;   // its messages (the offscreen platform's notes) are shown only when it fails
    const QStringList args;
    if (report) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TZ_FIRST_WINDOW_REPORT"), QString::fromLatin1(report));
        p.setProcessEnvironment(env);
    }
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s", p.readAllStandardError().constData());
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
        std::exit(1);
    }
    long long ns = 0;
    double cpu = 0;
    long rss = 0;
    const QByteArray out = p.readAllStandardOutput();
    const int at = out.lastIndexOf("first-window ");
    if (at < 0 || std::sscanf(out.constData() + at, "first-window %lld %lf %ld", &ns, &cpu, &rss) != 3) {
        std::fprintf(stderr, "%s did not report its window\n", qPrintable(program));
        std::exit(1);
    }
    into.cpuMs.push_back(cpu);
    into.rssMb.push_back(rss / 1024.0);
    return static_cast<double>(ns - (static_cast<long long>(start.tv_sec) * 1000000000LL + start.tv_nsec)) / 1e6;
}

// Runs the subject n times alternating with a baseline program (by default the empty window) and
// prints the median wall time, processor time and resident memory of each; returns them for the
// summary rows. `report`: what the subject is asked for (nothing for a baseline program).
struct Figures {
    double wall, wallBase, cpu, cpuBase, rss, rssBase;
};
Figures Compare(const char* what, int n, const QString& subject, const char* report,
                const QString& baseline = QStringLiteral(TZ_BASELINE_WINDOW),
                const char* baselineName = "empty main window program") {
    Started s, b;
    const auto [wall, wallBase] = MedianPair(
        n, [&] { return StartMs(subject, report, s); }, [&] { return StartMs(baseline, nullptr, b); });
    const Figures f{wall, wallBase, Median(s.cpuMs), Median(b.cpuMs), Median(s.rssMb), Median(b.rssMb)};
    const QByteArray label = QByteArray(what);
    PrintRatio((label + ", wall").constData(), f.wall, baselineName, f.wallBase);
    PrintRatio((label + ", processor").constData(), f.cpu, baselineName, f.cpuBase);
    std::printf("%-44s %8.1f MB  %6.2fx  %s (%.1f MB), %.1f MB above it\n", (label + ", resident").constData(), f.rss,
                f.rss / f.rssBase, baselineName, f.rssBase, f.rss - f.rssBase);
    std::fflush(stdout);
    return f;
}

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir empty;
    QTemporaryDir full;
    const QString program = InstallProgram(empty.path());
    const QString programWithFile = InstallProgram(full.path());
    {
        // A data file with a full codeplug, as the last file of the second folder.
        BenchFolder silent;
        StartWithDefaultCodeplug();
        FillFullCodeplug(Cur());
        OpenDocument().Reset(full.filePath(QStringLiteral("full.rdt")), false);
        Check(OpenDocument().Save(OpenDocument().Name(), *FilesScratchSet(), BenchReporter()), "saving the data file");
        Check(WritePrivateProfileString("language", "LastFile", OpenDocument().Name(),
                                        full.filePath(QStringLiteral("language/mysetup.ini"))),
              "writing the settings file");
        std::printf("last file with a full codeplug: %.1f MB\n",
                    QFileInfo(OpenDocument().Name()).size() / (1024.0 * 1024.0));
    }
    // Each folder's first start writes the settings files a later start finds: not timed.
    Started unused;
    StartMs(program, "1", unused);
    StartMs(programWithFile, "1", unused);
    const Figures f = Compare("start-up to the first window", 9, program, "1");
    Compare("  the same, full last file", 7, programWithFile, "1");
    Compare("  full last file loaded", 5, programWithFile, "loaded");
    // What Qt alone takes for such a window: the floor under the ratio above.
    Compare("  against plain Qt controls", 7, program, "1", QStringLiteral(TZ_CONTROLS_WINDOW),
            "plain Qt window with the same controls");
    Compare("  plain Qt controls alone", 7, QStringLiteral(TZ_CONTROLS_WINDOW), nullptr);

    char note[96];
    std::snprintf(note, sizeof note, "processor %.0f ms against %.0f ms (%.2fx)", f.cpu, f.cpuBase,
                  f.cpuBase > 0 ? f.cpu / f.cpuBase : 0.0);
    PrintRowMs("start-up to the first window", f.wall, "empty QMainWindow program", f.wallBase, "<= 1.5x", note);
    char now[32], base[32];
    std::snprintf(now, sizeof now, "%.0f MB", f.rss);
    std::snprintf(base, sizeof base, "%.0f MB", f.rssBase);
    std::snprintf(note, sizeof note, "%.0f MB above it", f.rss - f.rssBase);
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.2fx", f.rss / f.rssBase);
    PrintRow("resident memory at the first window", now, "the same empty window", base, ratio, "<= 60 MB above it",
             note);
    return 0;
}
