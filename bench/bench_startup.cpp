// Start-up of the program to its first window, against a separate program that shows an empty Qt
// main window (linking Qt Widgets only): both are fresh processes, timed alike from their start to
// the moment their window has been shown and painted, when each reports its processor time and
// resident memory and leaves. With a data file holding a full codeplug as the last file, the window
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
#include "ui/main/frmMain.h"
#include "ui/main/main_hooks.h"
#include "ui/main/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include "bench_support.h"
#include "first_window_report.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Painted(QWidget& window) {
    window.show();
    window.repaint();
    QApplication::processEvents();
}

// The program's start as main.cpp runs it, in the folder given; reports when the window is shown
// (or, with `loaded`, when start-up has also opened the last file).
int Program(int argc, char** argv, const QString& folder, bool loaded) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TZ6240II"));
    BenchFolder silent;   // message boxes answered at once
    AppPaths::SetProgramFolder(ResourcesFolder());
    AppPaths::SetWritableFolder(folder);
    frmMain* window = nullptr;
    StartupServices services = DefaultStartupServices(BenchReporter());
    services.ShowMainWindow = [&] {
        window = new frmMain(BenchReporter());
        ConnectMainWindowHooks(*window);
        window->resize(1200, 800);
        Painted(*window);
        if (!loaded) ReportFirstWindowAndExit();
    };
    Main(services, BenchReporter());
    ReportFirstWindowAndExit();
}

struct Started {
    std::vector<double> cpuMs;
    std::vector<double> rssMb;
};

// Starts the program with the arguments and returns the milliseconds from its start to its report;
// its processor time and resident memory go to `into`.
double StartMs(const QString& program, const QStringList& args, Started& into) {
    QProcess p;   // its messages (the offscreen platform's notes) are shown only when it fails
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s", p.readAllStandardError().constData());
        std::fprintf(stderr, "%s %s failed\n", qPrintable(program), qPrintable(args.join(' ')));
        std::exit(1);
    }
    long long ns = 0;
    double cpu = 0;
    long rss = 0;
    const QByteArray out = p.readAllStandardOutput();
    const int at = out.lastIndexOf("first-window ");
    if (at < 0 || std::sscanf(out.constData() + at, "first-window %lld %lf %ld", &ns, &cpu, &rss) != 3) {
        std::fprintf(stderr, "%s %s did not report its window\n", qPrintable(program), qPrintable(args.join(' ')));
        std::exit(1);
    }
    into.cpuMs.push_back(cpu);
    into.rssMb.push_back(rss / 1024.0);
    return static_cast<double>(ns - (static_cast<long long>(start.tv_sec) * 1000000000LL + start.tv_nsec)) / 1e6;
}

// Runs the subject n times alternating with a baseline program (by default the empty window) and
// prints the median wall time, processor time and resident memory of each; returns them for the
// summary rows. The subject is this program with `subject` as its arguments, or with
// `subjectProgram` another one.
struct Figures {
    double wall, wallBase, cpu, cpuBase, rss, rssBase;
};
Figures Compare(const char* what, int n, const QStringList& subject,
                const QString& baseline = QStringLiteral(TZ_BASELINE_WINDOW),
                const char* baselineName = "empty main window program", const QString& subjectProgram = {}) {
    const QString self = subjectProgram.isEmpty() ? QCoreApplication::applicationFilePath() : subjectProgram;
    Started s, b;
    const auto [wall, wallBase] =
        MedianPair(n, [&] { return StartMs(self, subject, s); }, [&] { return StartMs(baseline, {}, b); });
    const Figures f{wall, wallBase, Median(s.cpuMs), Median(b.cpuMs), Median(s.rssMb), Median(b.rssMb)};
    const QByteArray label = QByteArray(what);
    PrintRatio((label + ", wall").constData(), f.wall, baselineName, f.wallBase);
    PrintRatio((label + ", processor").constData(), f.cpu, baselineName, f.cpuBase);
    std::printf("%-44s %8.1f MB  %6.2fx  %s (%.1f MB), %.1f MB above it\n", (label + ", resident").constData(), f.rss,
                f.rss / f.rssBase, baselineName, f.rssBase, f.rss - f.rssBase);
    std::fflush(stdout);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--program") == 0) return Program(1, argv, QString::fromLocal8Bit(argv[2]), false);
    if (argc >= 3 && std::strcmp(argv[1], "--program-loaded") == 0)
        return Program(1, argv, QString::fromLocal8Bit(argv[2]), true);

    QCoreApplication app(argc, argv);
    QTemporaryDir empty;
    QTemporaryDir full;
    {
        // A data file with a full codeplug, as the last file of the second folder.
        BenchFolder silent;
        StartWithDefaultCodeplug();
        FillFullCodeplug(Cur());
        CurrentFileName = full.filePath(QStringLiteral("full.rdt"));
        if (!SaveFileData(CurrentFileName, *FilesScratchSet(), BenchReporter())) {
            std::fprintf(stderr, "the data file could not be saved\n");
            return 1;
        }
        QDir(full.path()).mkpath(QStringLiteral("language"));
        if (!WritePrivateProfileString("language", "LastFile", CurrentFileName,
                                       full.filePath(QStringLiteral("language/mysetup.ini")))) {
            std::fprintf(stderr, "the settings file could not be written\n");
            return 1;
        }
        std::printf("last file with a full codeplug: %.1f MB\n", QFileInfo(CurrentFileName).size() / (1024.0 * 1024.0));
    }
    const Figures f = Compare("start-up to the first window", 9, {QStringLiteral("--program"), empty.path()});
    Compare("  the same, full last file", 7, {QStringLiteral("--program"), full.path()});
    Compare("  full last file loaded", 5, {QStringLiteral("--program-loaded"), full.path()});
    // What Qt alone takes for such a window: the floor under the ratio above.
    Compare("  against plain Qt controls", 7, {QStringLiteral("--program"), empty.path()},
            QStringLiteral(TZ_CONTROLS_WINDOW), "plain Qt window with the same controls");
    Compare("  plain Qt controls alone", 7, {}, QStringLiteral(TZ_BASELINE_WINDOW),
            "empty main window program", QStringLiteral(TZ_CONTROLS_WINDOW));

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
    PrintRow("resident memory at the first window", now, "the same empty window", base, ratio, "<= 60 MB above it", note);
    return 0;
}
